/*
 * Converts configuration values to text and parses such text back into int, float or bool. The
 * parsers trim outer white space, require the whole remaining text to match, and otherwise throw
 * through Refuse with the key and the original text.
 */
#include "services/core/ConfigValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace services {

namespace {

constexpr int kFloatDigits = 15;

// Returns a view into the caller's text, so that text must outlive the result.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

[[noreturn]] void Refuse(std::string_view key, std::string_view text, std::string_view form) {
    throw QmConfigError("configuration \"" + std::string(key) + "\": \"" + std::string(text) + "\" is not " +
                        std::string(form));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string ConfigText(const QmJson& value) {
    switch (value.type()) {
        case QmJson::value_t::string: return value.get<std::string>();
        case QmJson::value_t::boolean: return value.get<bool>() ? "True" : "False";
        case QmJson::value_t::number_integer: return std::to_string(value.get<long long>());
        case QmJson::value_t::number_unsigned: return std::to_string(value.get<unsigned long long>());
        case QmJson::value_t::number_float: {
            char buffer[32];
            // Fifteen digits hide binary rounding, so 0.1 prints as "0.1"; sign, point and
            // exponent still fit the buffer.
            std::snprintf(buffer, sizeof buffer, "%.*g", kFloatDigits, value.get<double>());
            return buffer;
        }
        case QmJson::value_t::object:
        case QmJson::value_t::array: return std::string(kJsonPlaceholder);
        default: return "";
    }
}

int ParseConfigInt(std::string_view key, std::string_view text) {
    std::string_view digits = Trim(text);
    // std::from_chars does not accept a leading plus, so "+5" is reduced to "5" first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end test refuses "12abc", where parsing stops after 12; the error test covers text
    // without digits and values outside int.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        Refuse(key, text, "a whole number");
    return value;
}

float ParseConfigFloat(std::string_view key, std::string_view text) {
    const std::string number(Trim(text));
    // Plain decimals only: strtof would also take hexadecimal, "inf" and "nan".
    bool digit = false;
    for (char c : number) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (std::string_view("+-.eE").find(c) == std::string_view::npos)
            Refuse(key, text, "a number");
    }
    // strtof needs terminated text, which is why the view was copied into a string.
    char* end = nullptr;
    const float value = std::strtof(number.c_str(), &end);
    // "." has no digit, "1.2.3" stops before its end, and "1e99" overflows to infinity; all three
    // are refused.
    if (!digit || end != number.c_str() + number.size() || !std::isfinite(value)) Refuse(key, text, "a number");
    return value;
}

bool ParseConfigBool(std::string_view key, std::string_view text) {
    const std::string_view word = Trim(text);
    if (EqualsIgnoringCase(word, "true")) return true;
    if (EqualsIgnoringCase(word, "false")) return false;
    Refuse(key, text, "true or false");
}

}  // namespace services
