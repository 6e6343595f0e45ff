#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class UIManager;

// The time-out screen: the clock ran out; a rewarded video gives the full time back (from the last
// revive point), or the level starts again. The game stands still while it is up.
class TimeOverPanel : public engine::Component {
public:
    static constexpr float kStopDelay = 0.6f;  // s after it opens, the game freezes

    engine::Handle<UIManager> uiManager;
    engine::Handle<engine::GameObject> bk;
    engine::Handle<engine::GameObject> watchVideoFailMsg, watchVideoSuccessMsg;

    void Show();
    void WatchVideoToContinue();
    void StopTime();

protected:
    // Opening the panel is showing it.
    void OnEnable() override { Show(); }
};

}  // namespace game
