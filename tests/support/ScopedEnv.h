#pragma once

#include <optional>
#include <string>

namespace support {

// Sets an environment variable, or unsets it given nullptr, while it lives; then puts back what
// was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace support
