#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ScreenArt;

// The level-complete screen of a normal level: one to three stars from the time left on the clock,
// coins by the stars (twice as many for a rewarded video), the level's best stars kept, the next
// level opened, the win reported, and the way to the band's reward bike shown as a picture that
// fills up. The coins are credited when the award is worked out, so a game that stops while the
// screen is up keeps them; a doubling video credits the same sum once more, once per win.
class FinishPanel : public engine::Component {
public:
    static constexpr int kLevelCoins = 200;
    static constexpr int kTimeBonusPerStar = 50;       // for each star past the first
    static constexpr float kFirstWait = 0.5f;          // s before the first star
    static constexpr float kProgressPerSecond = 0.2f;  // share of the bike picture a second
    static constexpr float kProgressStep = 0.2f;       // share per level of a band
    static constexpr float kProgressCountSeconds = 1.7f;
    static constexpr int kIconAdTop = 300;
    static constexpr int kIconAdRight = 0;

    // Layout references.
    std::array<engine::Handle<engine::GameObject>, 3> starList;
    engine::Handle<engine::ui::Text> leveltxt, timetxt, sumtxt;
    engine::Handle<engine::GameObject> bk;
    engine::Handle<engine::GameObject> Mask;
    float countTime = 0.5f;      // s of each count-up
    float starCountTime = 0.3f;  // s after each star and each ding
    engine::Handle<engine::GameObject> watchVideoSuccessMsg, watchVideoFailMsg;
    engine::Handle<engine::GameObject> LevelRewardPanel;
    engine::Handle<ScreenArt> SkinLight, SkinDrak;
    engine::Handle<engine::GameObject> VideoBtn;
    engine::Handle<engine::ui::Text> TextNumber;
    engine::Handle<engine::GameObject> unlockImg;
    // The double-coins button (it goes once the coins are doubled), the player's coin counter and
    // the title with the level number (the English one; its Chinese twin follows it).
    engine::Handle<engine::GameObject> doubleBtn;
    engine::Handle<engine::ui::Text> cointxt;
    engine::Handle<engine::GameObject> coinIcon;
    engine::Handle<engine::ui::Text> titletxt;
    // Watches the run just made again (shown when the window recorded it; the flow wires it).
    engine::Handle<engine::GameObject> watchBtn;

    // State of this win.
    int starCount = 1;
    int sumCoin = kLevelCoins;
    bool isReward = false;  // the coins were doubled
    std::string starLevel;
    int currentPassLevel = 0;
    int skinIndex = 0;
    float EndFillAmount = 0;

    void Show();
    void DoubleCoin();
    void WatchVideoToUnlockSkin();
    void JiSuan();
    void ShowRewardSkin();
    void ShowAd();
    engine::Routine CalReward();

    // Stars and coins for that many seconds left on the clock.
    static int StarsFor(float secondsLeft);
    static int CoinsFor(int stars) { return kLevelCoins + kTimeBonusPerStar * (stars - 1); }

protected:
    void Update() override;

private:
    void ShowStar(int index);
    void ShowBalance();
    void FlyCoins();
    void HideRewardProgress();

    bool paid_ = false;  // the base sum of this win is credited
    bool displayMade_ = false;
    bool watched_ = false;  // the result of a watched run: it gives nothing again
    engine::RoutineId counting_ = 0;
};

}  // namespace game
