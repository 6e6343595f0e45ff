#pragma once

#include <functional>

namespace engine {

// Vibration. The platform layer installs a backend in the current engine (a phone's vibrator, a
// game controller's rumble); without one a request does nothing.
class Haptics {
public:
    using Backend = std::function<void(long long milliseconds)>;
    static void SetBackend(Backend backend);
    static bool HasBackend();
    static void Vibrate(long long milliseconds);
};

}  // namespace engine
