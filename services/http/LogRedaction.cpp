/*
 * Cleans a line of log text in two passes and returns a new string, leaving the input as it was.
 * RedactForLog first copies the text with the user part of each URL masked, then hands that copy
 * to MaskIdentifiers, which masks what follows an identifier key. Everything else is copied
 * through unchanged, so the line keeps its quotes, separators and host names.
 */
#include "services/http/LogRedaction.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace services {

namespace {

constexpr std::string_view kMask = "***";
constexpr std::array<std::string_view, 2> kIdentifierKeys = {"uuid", "uid"};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool StartsWith(std::string_view text, size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// Where the value after an identifier key starts, or npos when the key is not followed by : or =.
size_t ValueStart(std::string_view text, size_t afterKey) {
    size_t i = afterKey;
    // The escaped quote is tested first because it is two characters long, as in JSON that is
    // itself held in a JSON string.
    if (StartsWith(text, i, "\\\"")) {
        i += 2;
    } else if (StartsWith(text, i, "\"")) {
        i += 1;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    // A key used as a plain word, as in "uid missing", ends here and its text stays as it is.
    if (i >= text.size() || (text[i] != ':' && text[i] != '=')) return std::string_view::npos;
    ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

// Appends text to out with the values of identifier keys masked.
void MaskIdentifiers(std::string_view text, std::string& out) {
    size_t i = 0;
    while (i < text.size()) {
        size_t keyLength = 0;
        // An underscore may stand before the key but a letter or digit may not: st_key_uid=7
        // matches at uid, while fluid=7 does not. This also keeps uid from matching inside uuid.
        if (i == 0 || !IsAlnum(text[i - 1])) {
            for (std::string_view key : kIdentifierKeys) {
                if (StartsWith(text, i, key) && (i + key.size() >= text.size() || !IsWordChar(text[i + key.size()]))) {
                    keyLength = key.size();
                    break;
                }
            }
        }
        if (keyLength == 0) {
            out += text[i++];
            continue;
        }
        const size_t valueStart = ValueStart(text, i + keyLength);
        if (valueStart == std::string_view::npos) {
            out.append(text.substr(i, keyLength));
            i += keyLength;
            continue;
        }
        out.append(text.substr(i, valueStart - i));
        size_t end = valueStart;
        // The opening quote decides what ends the value. The closing quote is not consumed, so the
        // main loop copies it: {"uid":"42"} becomes {"uid":"***"}, and {"uid":42} becomes
        // {"uid":***}.
        if (StartsWith(text, end, "\\\"")) {
            out += "\\\"";
            end += 2;
            size_t close = text.find("\\\"", end);
            end = close == std::string_view::npos ? text.size() : close;
        } else if (StartsWith(text, end, "\"")) {
            out += '"';
            end += 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            // A backslash as the last character makes the step of 2 overshoot the text by one.
            end = std::min(end, text.size());
        } else {
            while (end < text.size() && std::string_view(",}]&;\"\\ \t\r\n").find(text[end]) == std::string_view::npos)
                ++end;
        }
        out.append(kMask);
        i = end;
    }
}

}  // namespace

std::string RedactForLog(std::string_view text) {
    std::string withoutCredentials;
    withoutCredentials.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t scheme = text.find("://", i);
        if (scheme == std::string_view::npos) {
            withoutCredentials.append(text.substr(i));
            break;
        }
        const size_t authority = scheme + 3;
        withoutCredentials.append(text.substr(i, authority - i));
        size_t end = authority;
        while (end < text.size() && std::string_view("/?# \t\r\n\"").find(text[end]) == std::string_view::npos) ++end;
        std::string_view host = text.substr(authority, end - authority);
        size_t at = host.rfind('@');
        if (at != std::string_view::npos) {
            withoutCredentials.append(kMask);
            withoutCredentials.append(host.substr(at));
        } else {
            withoutCredentials.append(host);
        }
        i = end;
    }
    std::string out;
    out.reserve(withoutCredentials.size());
    MaskIdentifiers(withoutCredentials, out);
    return out;
}

}  // namespace services
