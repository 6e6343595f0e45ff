#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services {

// The services layer's JSON: objects keep their member order, as peers and logs expect.
using QmJson = nlohmann::ordered_json;

// A configuration value that does not have the form its query asks for.
class QmConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text form of a configuration value: a string itself, an integer in decimals, a float in
// up to 15 significant digits, "True"/"False", and kJsonPlaceholder for an object or an array.
std::string ConfigText(const QmJson& value);
inline constexpr std::string_view kJsonPlaceholder = "JsonData";

// Parsers of a text form; each throws QmConfigError naming the key when the text does not parse.
int ParseConfigInt(std::string_view key, std::string_view text);
float ParseConfigFloat(std::string_view key, std::string_view text);
// "true"/"false" in any letter case.
bool ParseConfigBool(std::string_view key, std::string_view text);

}  // namespace services
