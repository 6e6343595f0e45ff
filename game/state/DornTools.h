#pragma once

#include <functional>

namespace game {

class DornTools {
public:
    // Runs action once after that many seconds of game time. It rides on a tween, so killing all
    // tweens cancels it.
    static void DelayTo(std::function<void()> action, float seconds);
};

}  // namespace game
