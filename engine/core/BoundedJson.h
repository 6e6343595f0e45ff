#pragma once

// The one way the game reads JSON: every document it parses (levels, the level catalogue, the bike
// tuning, the services configuration and settings, the login answer, native messages) comes from
// outside, so its nesting is bounded before anything is built from it.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than any file of ours by far; nlohmann's copies, comparisons and dumps recurse once per
// level, so a bound here is what keeps a hostile document from exhausting the stack.
inline constexpr int kMaxJsonDepth = 64;

// Text that is not JSON, or JSON nested too deeply. byte() is the offset of the fault from the start
// of the text. The reason may quote the few characters read last (nlohmann's "last read: ..."), so a
// reader of secrets reports the offset alone.
class JsonTextError : public std::runtime_error {
public:
    JsonTextError(std::size_t byte, std::string reason);

    std::size_t byte() const { return byte_; }
    const std::string& reason() const { return reason_; }

private:
    std::size_t byte_;
    std::string reason_;
};

// Parses a whole document. Arrays and objects may nest at most maxDepth deep (a bare value is depth
// 0, [1] depth 1); a deeper document is refused before it is built. Throws JsonTextError. Json is
// nlohmann::json or nlohmann::ordered_json.
template <typename Json = nlohmann::json>
Json ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// The same for callers that only need to know whether the text is usable: none on any fault.
template <typename Json = nlohmann::json>
std::optional<Json> TryParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

extern template nlohmann::json ParseJson<nlohmann::json>(std::string_view, int);
extern template nlohmann::ordered_json ParseJson<nlohmann::ordered_json>(std::string_view, int);
extern template std::optional<nlohmann::json> TryParseJson<nlohmann::json>(std::string_view, int);
extern template std::optional<nlohmann::ordered_json> TryParseJson<nlohmann::ordered_json>(std::string_view, int);

// "line L, column C" of a byte offset, both counted from 1.
std::string LineColumn(std::string_view text, std::size_t byte);

}  // namespace engine
