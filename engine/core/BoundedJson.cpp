/*
 * Parses JSON with a limit on nesting and reports faults as a single error type with a byte
 * offset. ParseJson scans the raw text with TooDeepAt before nlohmann sees it, then translates the
 * library's syntax and number range errors into JsonTextError. TryParseJson turns that error into
 * an empty result, and LineColumn turns an offset into a position people can read.
 */
#include "engine/core/BoundedJson.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// The offset of the first bracket past maxDepth, or npos. Only brackets outside strings count; as
// far as the parser reads a document, it splits strings exactly so.
std::size_t TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and a bracket in the text is not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 1, "[[1]]" reaches depth 2 at its second bracket and returns offset 1.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket must not push the depth below 0, or later brackets could
            // nest deeper than allowed; the parser reports it as a syntax error.
            --depth;
        }
    }
    return std::string_view::npos;
}

// Drops nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
std::string SyntaxReason(const nlohmann::detail::parse_error& e) {
    std::string what = e.what();
    std::size_t column = what.find("column ");
    std::size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    // A message without the expected prefix is kept whole.
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

// The base class is initialised first and copies the reason, so moving it into the member
// afterwards is sound.
JsonTextError::JsonTextError(std::size_t byte, std::string reason)
    : std::runtime_error(reason), byte_(byte), reason_(std::move(reason)) {}

template <typename Json>
Json ParseJson(std::string_view text, int maxDepth) {
    if (std::size_t at = TooDeepAt(text, maxDepth); at != std::string_view::npos) {
        throw JsonTextError(at, "nested deeper than " + std::to_string(maxDepth) + " levels");
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const typename Json::parse_error& e) {
        // nlohmann counts the characters read, the faulty one included.
        throw JsonTextError(e.byte == 0 ? 0 : std::min<std::size_t>(e.byte - 1, text.size()), SyntaxReason(e));
    } catch (const typename Json::out_of_range& e) {
        // A number too large for a double ("1e999"): nlohmann quotes it but gives no offset.
        std::string what = e.what();
        std::size_t open = what.find('\'');
        std::size_t close = open == std::string::npos ? open : what.find('\'', open + 1);
        std::string number = close == std::string::npos ? "" : what.substr(open + 1, close - open - 1);
        // The offset is found by searching for the quoted number, so it is where those characters
        // first occur in the text. If they do not occur, 0 is reported.
        std::size_t at = number.empty() ? std::string_view::npos : text.find(number);
        throw JsonTextError(at == std::string_view::npos ? 0 : at, "number too large: " + number);
    }
}

template <typename Json>
std::optional<Json> TryParseJson(std::string_view text, int maxDepth) {
    try {
        // Only JsonTextError counts as unusable text; other exceptions, such as running out of
        // memory, still reach the caller.
        return ParseJson<Json>(text, maxDepth);
    } catch (const JsonTextError&) {
        return std::nullopt;
    }
}

// The templates are defined in this file, so other files can link only to the types instantiated
// here.
template nlohmann::json ParseJson<nlohmann::json>(std::string_view, int);
template nlohmann::ordered_json ParseJson<nlohmann::ordered_json>(std::string_view, int);
template std::optional<nlohmann::json> TryParseJson<nlohmann::json>(std::string_view, int);
template std::optional<nlohmann::ordered_json> TryParseJson<nlohmann::ordered_json>(std::string_view, int);

std::string LineColumn(std::string_view text, std::size_t byte) {
    // An offset past the end is treated as the end of the text.
    const std::size_t end = std::min(byte, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

}  // namespace engine
