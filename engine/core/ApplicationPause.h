#pragma once

#include <cstdint>

namespace engine {

class Engine;

// Why the application is away. A window can be minimised and lose the focus at once, and a phone
// sends the application to the background; it is back when no reason holds. The engine hears of
// each change of the whole (SetApplicationPaused), not of every report: platforms repeat them.
class ApplicationPause {
public:
    enum class Reason : std::uint8_t { Minimised = 1, FocusLost = 2, Background = 4 };

    explicit ApplicationPause(Engine& engine) : engine_(engine) {}

    void Set(Reason reason, bool holds);
    bool paused() const { return reasons_ != 0; }

private:
    Engine& engine_;
    std::uint8_t reasons_ = 0;
};

}  // namespace engine
