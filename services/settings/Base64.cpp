/*
 * Converts between raw bytes and padded Base64 with OpenSSL's block functions. Both directions
 * size the output first, let OpenSSL fill it, then trim it to the real length.
 */
#include "services/settings/Base64.h"

#include <openssl/evp.h>

namespace services {

namespace {

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    // Each started group of 3 bytes gives 4 characters: 16 bytes give 4 * (18 / 3) = 24. OpenSSL
    // also writes a terminating NUL, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return out;
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips blanks and ignores what follows padding, so the shape is checked here.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    // An = before the counted padding fails here too, so "====" is refused.
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i])) return std::nullopt;
    }
    std::string out(3 * (text.size() / 4), '\0');
    if (text.empty()) return out;
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // OpenSSL counts padding as decoded zero bytes: 24 characters ending in == yield 18, less 2 is
    // 16.
    out.resize(static_cast<size_t>(written) - padding);
    return out;
}

}  // namespace services
