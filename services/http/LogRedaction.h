#pragma once

#include <string>
#include <string_view>

namespace services {

// A copy of a log text with the values of identifier keys ("uid", "uuid" and keys ending in
// "_uid" / "_uuid", in JSON, escaped JSON, query and form texts) and URL credentials replaced by
// "***", so that request and response lines can be logged without them.
std::string RedactForLog(std::string_view text);

}  // namespace services
