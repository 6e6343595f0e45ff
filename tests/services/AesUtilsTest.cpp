/*
 * Checks that text encrypted under a password, vector and salt from ServiceSettings comes out as
 * pinned, decrypts back and fails with a telling message, and that the Base64 decoder under it is
 * strict. The fixture puts known settings into the process-wide object before each AES test and
 * restores the old ones afterwards, so a test may overwrite them. The failing calls go through
 * ErrorOf, which turns the exception into text to search.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/crypto/QmAESUtils.h"
#include "services/settings/Base64.h"
#include "services/settings/ServiceSettings.h"

using services::QmAESError;
using services::QmAESUtils;
using services::ServiceSettings;

namespace {

// Test-only settings: password "nitro-test-key16", vector "0123456789abcdef", salt "fedcba9876543210".
class AesUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = ServiceSettings::Current();
        ServiceSettings& s = ServiceSettings::Current();
        s.aesDecryptKey = "nitro-test-key16";
        s.aesIv = "MDEyMzQ1Njc4OWFiY2RlZg==";
        s.aesSalt = "ZmVkY2JhOTg3NjU0MzIxMA==";
    }
    void TearDown() override { ServiceSettings::Current() = saved; }

    // The message QmAESError carries, or "" when the call succeeded.
    static std::string ErrorOf(const std::function<void()>& call) {
        // Only QmAESError is caught; any other exception leaves the helper and fails the test. A
        // call that succeeds can't pass in the failure table, because no expected fragment is
        // found in "".
        try {
            call();
        } catch (const QmAESError& e) {
            return e.what();
        }
        return "";
    }

    ServiceSettings saved;
};

// Two digits per byte, high half first: 0xc2 gives 12 and 2, so "c2". The 32-byte key becomes 64
// characters.
std::string Hex(const QmAESUtils::Key& key) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : key) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Pinned outside this code: the key with Python's hashlib following the derivation steps
// (SHA-1 of password+salt, 99 hashes in all, then SHA-1(B) and 12 bytes of SHA-1("1"+B)),
// the ciphertext with `openssl enc -aes-256-cbc -K <key> -iv <vector hex> -A -a`.
TEST_F(AesUtilsTest, MatchesAVectorComputedIndependently) {
    // 19 bytes in UTF-8 (two characters of three bytes, then 13 of ASCII), so padding fills the
    // text to 32 bytes, which are 44 characters of Base64.
    const std::string plain = "骑手 Nitro ridge!";
    const std::string cipher = "3+68DTJoQsnlNLqtDBx6eXLTbbt0a5bAEV6q3Rw/dyE=";
    EXPECT_EQ(Hex(QmAESUtils::DeriveKey("nitro-test-key16", "fedcba9876543210")),
              "c261ffeba116aefad6e99fded3326db184ebb34e4b6df22433f456b1be2a9c40");
    EXPECT_EQ(QmAESUtils::AESEncrypt(plain), cipher);
    EXPECT_EQ(QmAESUtils::AESDecrypt(cipher), plain);
}

TEST_F(AesUtilsTest, EveryTextSurvivesARoundTripAndEncryptsTheSameEachTime) {
    // Lengths 15, 16 and 17 lie around the 16-byte block and encrypt to 16, 32 and 32 bytes, since
    // a full block gets a whole block of padding. The text with a NUL needs its explicit length,
    // or it would end after three characters.
    const std::vector<std::string> texts = {
        "a",          std::string(15, 'x'),           std::string(16, 'x'),   std::string(17, 'x'),
        "关卡:1完成", std::string("nul\0inside", 10), std::string(5000, 'z'),
    };
    for (const std::string& text : texts) {
        const std::string once = QmAESUtils::AESEncrypt(text);
        EXPECT_EQ(QmAESUtils::AESEncrypt(text), once) << "fixed vector";
        EXPECT_EQ(QmAESUtils::AESDecrypt(once), text);
    }
}

TEST_F(AesUtilsTest, FailuresCarryAMessageThatNamesTheFault) {
    // 34 bytes, so the last of three blocks holds 2 bytes of text and 14 of padding. One changed
    // ciphertext byte garbles that whole block. Key, vector and text are fixed, so the outcome is
    // the same on each run.
    const std::string cipher = QmAESUtils::AESEncrypt("some payload longer than one block");
    std::string damaged = *services::Base64Decode(cipher);
    damaged.back() ^= 0x5a;  // the padding block
    const std::string damagedText = services::Base64Encode(damaged);
    // One block and 4 bytes over. The cut is made on the decoded bytes, so the text is still valid
    // Base64 and the call gets as far as the length check.
    const std::string truncated = services::Base64Encode(services::Base64Decode(cipher)->substr(0, 20));

    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;  // contained in the error
    };
    const std::vector<Case> cases = {
        {"empty text", [] { QmAESUtils::AESEncrypt(""); }, "明文不得为空"},
        {"empty ciphertext", [] { QmAESUtils::AESDecrypt(""); }, "密文不得为空"},
        {"not Base64", [] { QmAESUtils::AESDecrypt("not*base64"); }, "not valid Base64"},
        {"damaged ciphertext", [&] { QmAESUtils::AESDecrypt(damagedText); }, "wrong key or damaged ciphertext"},
        {"cut ciphertext", [&] { QmAESUtils::AESDecrypt(truncated); }, "not a whole number of blocks"},
        {"wrong key",
         [&] {
             ServiceSettings::Current().aesDecryptKey = "another-password";
             QmAESUtils::AESDecrypt(cipher);
         },
         "wrong key or damaged ciphertext"},
        {"no key configured",
         [] {
             ServiceSettings::Current().aesDecryptKey.clear();
             QmAESUtils::AESEncrypt("text");
         },
         "密钥不得为空"},
        {"no key configured (decrypt)",
         [&] {
             ServiceSettings::Current().aesDecryptKey.clear();
             QmAESUtils::AESDecrypt(cipher);
         },
         "密钥不得为空"},
        {"no vector configured",
         [] {
             ServiceSettings::Current().aesIv.clear();
             QmAESUtils::AESEncrypt("text");
         },
         "NITRO_AES_IV"},
        {"salt of the wrong size",
         [] {
             // Eight Base64 characters with one pad decode to 5 bytes, not 16.
             ServiceSettings::Current().aesSalt = "c2hvcnQ=";
             QmAESUtils::AESEncrypt("text");
         },
         "NITRO_AES_SALT"},
    };
    // Some cases change the settings, so each starts from this copy; otherwise a cleared key would
    // carry over into the vector and salt cases.
    const ServiceSettings configured = ServiceSettings::Current();
    for (const Case& c : cases) {
        ServiceSettings::Current() = configured;
        EXPECT_NE(ErrorOf(c.call).find(c.message), std::string::npos) << c.what << ": " << ErrorOf(c.call);
    }
}

// An empty text decodes to a present but empty string, while a refusal is an empty optional. The
// third refused text has a single data character, which carries 6 bits and so less than a byte.
TEST(AesBase64, DecodingIsStrict) {
    EXPECT_EQ(services::Base64Decode("aGk="), "hi");
    EXPECT_EQ(services::Base64Decode(""), "");
    for (const char* bad : {"aGk", "aG=k", "a===", " aGk=", "aGk=\n", "aGk=aGk="}) {
        EXPECT_FALSE(services::Base64Decode(bad).has_value()) << bad;
    }
}

}  // namespace
