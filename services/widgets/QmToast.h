#pragma once

#include <string_view>

namespace services {

// A short message over the interface: a dark bar with white centred text under "Canvas",
// destroyed after the given time by a services timer.
class QmToast {
public:
    static constexpr const char* kObjectName = "QmToast";
    // Returns false (logged) when there is no "Canvas" to show it on.
    static bool Show(std::string_view message, float seconds);
};

}  // namespace services
