#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// Battle mode's lock: open after 25 levels or two watched videos; unlocking plays its animation
// and opens the match screen 2 s later.
class AIUnlockPanel : public engine::Component {
public:
    static constexpr int kLevelsToUnlock = 25;
    static constexpr int kVideosToUnlock = 2;
    static constexpr float kMatchDelay = 2;  // s after the unlock

    engine::Handle<engine::ui::Text> unlockLevelTxt, watchVideoCountTxt;
    engine::Handle<engine::ui::Slider> unlockLevelSlider;
    engine::Handle<engine::GameObject> watchVideoSuccessMsg, watchVideoFailMsg, Mask, lockDaiJiSpineGo, unlockSpineGo,
        matchPanel;

    void WatchVideoToUnlockAiMatch();
    void ShowMatchPanel();
    void Close();

protected:
    void OnEnable() override;

private:
    void Unlock();
};

}  // namespace game
