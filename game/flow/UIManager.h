#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class BikeAndCharacter;
class GameOverPanel;
class InputPanel;
class WinAni;

// The flow controller on the ride canvas: every frame it looks at the ride's outcome flags and
// acts on each outcome once (a crash, the finish, the time running out), and it takes the ride to
// the next one: restart, next level, revive by a rewarded video, more time after a time-out.
class UIManager : public engine::Component {
public:
    static constexpr float kLoseAniDelay = 3;       // s from the crash to the crash picture
    static constexpr float kNextLevelRetry = 0.1f;  // s between looks at the level-complete result
    static constexpr int kBannerLocation = 3;
    static constexpr int kShownCustomAds[2] = {8, 9};
    static constexpr int kHiddenCustomAds[2] = {10, 11};
    static constexpr const char* kTimeOutReason = "玩家超时";
    static constexpr const char* kNextEventSuffix = "用户成功弹窗-点击-Next";

    engine::Handle<engine::GameObject> loseAni;
    engine::Handle<WinAni> winAni;
    engine::Handle<engine::GameObject> timeOverPanel;
    engine::Handle<engine::ui::Text> leveltxt;
    bool isTimeOverPanelShow = false;
    engine::Handle<BikeAndCharacter> bikeAndCharacter;
    engine::Handle<GameOverPanel> gameOverPanel;
    engine::Handle<engine::GameObject> watchVideoSuccessMsg, watchVideoFailMsg;
    engine::Handle<engine::GameObject> revivePanel;
    // The skin-trial offer and the battle screens come with the front end and battle mode; until
    // they are here these stay empty and the next ride starts instead.
    engine::Handle<engine::GameObject> TrySkinPanel;
    engine::Handle<engine::GameObject> challengeMsg;
    engine::Handle<engine::GameObject> matchPanel;
    engine::Handle<InputPanel> inputPanel;
    engine::Handle<engine::GameObject> bikeTR;
    bool hasShowLoseAni = false;
    // The finish of this ride has been acted on (the finish line may report it more than once).
    bool hasShowWinAni = false;

    void Restart(const std::string& btnName);
    void NextLevel();
    void Continue();
    void AddTime();
    void ShowMatchPanel();
    void ShowVideoSuccessMsg();
    void ShowVideoFailMsg();
    void ShowAd();
    void HideAd();
    void ShowLoseAni();

    // The flow controller of the loaded ride, if any.
    static UIManager* Current();
    static void ResetCurrent();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void FindRider();
    void ReviveRider();
    void ActOnCrash();
    void ActOnWin();
    void ActOnTimeOut();
    // Reports the level start and loads "Game" again (the level counters already say which level).
    void LoadNextRide(bool lastLevel);

    // NextLevel's guide event goes once per press, not once per retry.
    bool nextPressed_ = false;

    static engine::Handle<UIManager> current_;
};

}  // namespace game
