#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class FinishPanel;
class FireworksMgr;
class ScreenShot;

// The win: the jingle, the fireworks over the finish line and the banner that slides in, a
// picture of the moment, and 3 s later the reward screen: the reward-bike screen at the end of a
// band whose bike is not owned yet, the level-complete screen otherwise.
class WinAni : public engine::Component {
public:
    static constexpr float kInitDelay = 1;         // s after creation: the level exists by then
    static constexpr float kShotDelay = 0.1f;      // s after the win
    static constexpr float kRewardDelay = 3;       // s after the win
    static constexpr float kBannerSeconds = 0.3f;  // the banner's slide
    static constexpr const char* kScreenShotCamera = "ScreenShotCamera";
    static constexpr const char* kFinishName = "FInish";

    engine::Handle<engine::GameObject> bk;  // the win banner
    engine::Handle<FinishPanel> finishPanel;
    // The battle prize screen comes with battle mode.
    engine::Handle<engine::GameObject> prizePanel;
    engine::Handle<engine::GameObject> losePanel;
    engine::Handle<engine::GameObject> LevelRewardPanel;
    engine::Handle<ScreenShot> screenShot;
    engine::Handle<FireworksMgr> fireworksMgr;

    void Show();
    void ShowFinishPanel();
    void TakeShot();
    void Get(int skinIndex);

protected:
    void Awake() override;

private:
    void Init();
};

}  // namespace game
