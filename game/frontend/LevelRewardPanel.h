#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class FinishPanel;
class ScreenArt;

// The reward-bike screen: it opens when the fifth level of a band is won with the band's bike not
// yet owned (or after the level-complete screen's video), gives the bike away at once, selects
// it, shows it with its picture filling to the full and, 3 s later, hands over to the
// level-complete screen.
class LevelRewardPanel : public engine::Component {
public:
    static constexpr float kStartFill = 0.8f;
    static constexpr float kProgressPerSecond = 0.2f;
    static constexpr float kHandOverSeconds = 3;

    engine::Handle<ScreenArt> SkinLight, SkinDrak;
    engine::Handle<engine::GameObject> VideoBtn;
    engine::Handle<engine::GameObject> GetSpine;
    engine::Handle<engine::GameObject> title, titleCN;
    engine::Handle<engine::GameObject> unlockTitle, unlockTitleCN;
    engine::Handle<engine::GameObject> UnlockSuccesslMsg, watchVideoFailMsg;
    engine::Handle<FinishPanel> finishPanel;

    int currentPassLevel = 0;
    int skinIndex = 0;
    float EndFillAmount = 0;

    void Get();
    void NoThanks();
    void WatchVideoToUnlockSkin();
    void ShowAd();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void GiveBand();
};

}  // namespace game
