#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

// Standard Base64 with padding and no line breaks, as the services layer's peers write it.
std::string Base64Encode(std::string_view bytes);
// The decoded bytes, or nothing when the text is not strict padded Base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace services
