/*
 * Encrypts and decrypts text with AES-256-CBC and carries the ciphertext as Base64. Both
 * directions first reject empty input, then load the password, vector and salt from the current
 * settings, derive the key and pass it with the data to one shared cipher routine. Nothing is
 * cached, so each call that gets that far reads the settings and derives the key anew. Failed
 * checks and cipher errors are raised as QmAESError.
 */
#include "services/crypto/QmAESUtils.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "services/settings/Base64.h"
#include "services/settings/ServiceSettings.h"

namespace services {

namespace {

constexpr size_t kBlockBytes = 16;
// Counts the first hash, of password and salt, so the loop in DeriveKey adds 98 more.
constexpr int kHashRounds = 99;

using Digest = std::array<unsigned char, 20>;

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }  // also clears its state
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Wipes secret bytes however the scope is left.
template <typename Bytes>
struct Wipe {
    // Holds a reference, so the buffer must be declared before its Wipe: locals are destroyed in
    // reverse order.
    Bytes& bytes;
    ~Wipe() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

Digest Sha1(const unsigned char* data, size_t size) {
    Digest out{};
    unsigned int length = 0;
    if (EVP_Digest(data, size, out.data(), &length, EVP_sha1(), nullptr) != 1 || length != out.size()) {
        throw QmAESError("SHA-1 failed");
    }
    return out;
}

struct Material {
    QmAESUtils::Key key{};
    std::string iv;
};

// Reads the settings in use; the messages name the setting, never its value.
Material LoadMaterial() {
    const ServiceSettings& settings = ServiceSettings::Current();
    if (settings.aesDecryptKey.empty()) throw QmAESError(std::string(QmAESUtils::kEmptyKey));
    std::optional<std::string> iv = Base64Decode(settings.aesIv);
    // CBC needs a vector of exactly one block; 24 Base64 characters including padding decode to 16
    // bytes.
    if (settings.aesIv.empty() || !iv || iv->size() != kBlockBytes) {
        throw QmAESError("AES vector is not configured as Base64 of 16 bytes (aes.iv / NITRO_AES_IV)");
    }
    std::optional<std::string> salt = Base64Decode(settings.aesSalt);
    if (settings.aesSalt.empty() || !salt || salt->size() != kBlockBytes) {
        throw QmAESError("AES salt is not configured as Base64 of 16 bytes (aes.salt / NITRO_AES_SALT)");
    }
    Material material;
    material.key = QmAESUtils::DeriveKey(settings.aesDecryptKey, *salt);
    material.iv = std::move(*iv);
    OPENSSL_cleanse(salt->data(), salt->size());
    return material;
}

std::string Run(bool encrypt, std::string_view input, const Material& material) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw QmAESError("AES: out of memory");
    const auto* iv = reinterpret_cast<const unsigned char*>(material.iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, material.key.data(), iv, encrypt ? 1 : 0) != 1) {
        throw QmAESError("AES: cipher set-up failed");
    }
    // Padding adds 1 to 16 bytes when encrypting: 5 bytes become 16, and 16 become 32, which just
    // fills this buffer.
    std::string out(input.size() + kBlockBytes, '\0');
    int written = 0;
    int last = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    // The final step runs only after a successful update and writes behind its output; when
    // decrypting it also checks the padding.
    const bool ok =
        EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) == 1;
    if (!ok) {
        // The buffer may already hold decrypted bytes, so it is wiped before the throw.
        OPENSSL_cleanse(out.data(), out.size());
        throw QmAESError(encrypt ? "AES encryption failed" : "AES decryption failed: wrong key or damaged ciphertext");
    }
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

}  // namespace

QmAESUtils::Key QmAESUtils::DeriveKey(std::string_view password, std::string_view salt) {
    std::string seed;
    // Reserving room for both parts keeps append from reallocating, which would leave a copy of
    // the password in freed memory that Wipe does not reach.
    seed.reserve(password.size() + salt.size() + 1);
    seed.append(password).append(salt);
    Wipe<std::string> wipeSeed{seed};
    Digest b = Sha1(reinterpret_cast<const unsigned char*>(seed.data()), seed.size());
    Wipe<Digest> wipeB{b};
    for (int i = 1; i < kHashRounds; ++i) b = Sha1(b.data(), b.size());

    Digest first = Sha1(b.data(), b.size());
    Wipe<Digest> wipeFirst{first};
    std::array<unsigned char, 1 + 20> prefixed{};
    Wipe<std::array<unsigned char, 21>> wipePrefixed{prefixed};
    // The character '1', byte 0x31, not the number 1.
    prefixed[0] = '1';
    std::copy(b.begin(), b.end(), prefixed.begin() + 1);
    Digest second = Sha1(prefixed.data(), prefixed.size());
    Wipe<Digest> wipeSecond{second};

    Key key{};
    std::copy(first.begin(), first.end(), key.begin());
    // The first digest fills 20 of the 32 key bytes; the other 12 come from the start of the
    // second.
    std::copy(second.begin(), second.begin() + (key.size() - first.size()), key.begin() + first.size());
    return key;
}

std::string QmAESUtils::AESEncrypt(std::string_view text) {
    if (text.empty()) throw QmAESError(std::string(kEmptyPlainText));
    Material material = LoadMaterial();
    Wipe<Key> wipeKey{material.key};
    return Base64Encode(Run(true, text, material));
}

std::string QmAESUtils::AESDecrypt(std::string_view text) {
    std::optional<std::string> cipher = Base64Decode(text);
    if (!cipher) throw QmAESError("AES decryption failed: the ciphertext is not valid Base64");
    if (cipher->empty()) throw QmAESError(std::string(kEmptyCipherText));
    Material material = LoadMaterial();
    Wipe<Key> wipeKey{material.key};
    // CBC ciphertext is whole blocks: 32 bytes pass, while 24 leave a remainder of 8 and are
    // refused.
    if (cipher->size() % kBlockBytes != 0) {
        throw QmAESError("AES decryption failed: the ciphertext is not a whole number of blocks");
    }
    return Run(false, *cipher, material);
}

}  // namespace services
