#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class UIManager;

// The time-out screen: the clock ran out; a rewarded video gives the full time back (from the last
// revive point), or the level starts again. The game stands still while it is up. A watched run
// ends here as its ride did, without the offer of more time.
class TimeOverPanel : public engine::Component {
public:
    static constexpr float kStopDelay = 0.6f;  // s after it opens, the game freezes

    engine::Handle<UIManager> uiManager;
    engine::Handle<engine::GameObject> bk;
    engine::Handle<engine::GameObject> watchVideoFailMsg, watchVideoSuccessMsg;
    // The words over the offer of more time (the English of a pair), its button, and the button that
    // watches the run just made.
    engine::Handle<engine::ui::Text> offertxt;
    engine::Handle<engine::GameObject> moreTimeBtn, watchBtn;

    void Show();
    void WatchVideoToContinue();
    void StopTime();

protected:
    // Opening the panel is showing it.
    void OnEnable() override { Show(); }
    // The run is on offer only once the frame that timed out is over.
    void Update() override;
};

}  // namespace game
