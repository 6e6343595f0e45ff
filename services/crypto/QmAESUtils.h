#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace services {

// Raised by QmAESUtils with a message callers may show or match.
class QmAESError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// AES-256-CBC with PKCS#7 under a key derived from a password, in the format the maker's backend
// speaks (fixed vector, SHA-1 chain). Legacy: nothing in the game calls it, and it has no MAC.
// The password, vector and salt are deployment settings (ServiceSettings), never compiled in.
class QmAESUtils {
public:
    static constexpr std::string_view kEmptyPlainText = "明文不得为空";
    static constexpr std::string_view kEmptyKey = "密钥不得为空";
    static constexpr std::string_view kEmptyCipherText = "密文不得为空";

    using Key = std::array<unsigned char, 32>;

    // UTF-8 text in, Base64 ciphertext out. Throws QmAESError.
    static std::string AESEncrypt(std::string_view text);
    // Base64 ciphertext in, UTF-8 text out. Throws QmAESError.
    static std::string AESDecrypt(std::string_view text);

    // SHA-1(P‖S) hashed 99 times in all, then SHA-1(B) followed by 12 bytes of SHA-1("1"‖B).
    static Key DeriveKey(std::string_view password, std::string_view salt);
};

}  // namespace services
