#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class RaceStartGate;
class WarnSighAni;

// The ride's controls panel ("Canvas/InputPanel"): shows the driving, pause and nitro buttons once
// the ride may start, runs the ride clock from the level's time limit and declares the time-out.
// Every enable starts the clock again with the full limit, so a revive gives the time back.
class InputPanel : public engine::Component {
public:
    static constexpr float kStartHundredths = 99;
    static constexpr float kHundredthsPerSecond = 100;
    static constexpr float kTickSoundBelow = 10;  // s left when the clock starts ticking
    static constexpr float kHideDelay = 0.5f;     // s between Hide() and the panel going
    static constexpr float kHideRetry = 0.1f;     // s between looks at a sliding warning sign
    static constexpr float kIconAdTop = 280;      // canvas units from the top edge
    static constexpr float kIconAdRight = 0;      // from the right edge

    // Layout references.
    engine::Handle<engine::GameObject> stopPanel;
    engine::Handle<engine::GameObject> NumberOneGo;
    engine::Handle<engine::GameObject> RankBG;
    engine::Handle<engine::GameObject> Schedule;
    engine::Handle<engine::GameObject> adImg;
    engine::Handle<engine::GameObject> oneImg;
    engine::Handle<engine::ui::Text> minTxt;  // found as "Time/MinTxt"
    engine::Handle<engine::ui::Text> secondTxt;
    engine::Handle<engine::ui::Text> msecondTxt;
    engine::Handle<RaceStartGate> startPanel;
    engine::Handle<WarnSighAni> warnSignAni;  // found as the child "WarnSign"
    engine::Handle<engine::GameObject> SpeedUpBtnObj;
    engine::Handle<engine::GameObject> BrakingBtnObj;
    engine::Handle<engine::GameObject> RotatingCCWBtnObj;
    engine::Handle<engine::GameObject> RotatingCWBtnObj;
    engine::Handle<engine::GameObject> TimeObj;
    engine::Handle<engine::GameObject> StopBtnObj;
    engine::Handle<engine::GameObject> No2BtnObj;
    // The level's chasing-hazard spawner, if it has one (the first one is found at the start); it is
    // switched on with the controls.
    engine::Handle<engine::GameObject> OrangutanSpawnOrBallSpawn;

    float totalTime = 0;  // s left
    float msecond = kStartHundredths;
    bool canPlay = false;

    // Shows the controls and lets the clock run.
    void CanPlay();
    // Hides the panel half a second later (once the warning sign is out of the way).
    void Hide();
    // The pause button.
    void StopBtnClick();
    // The ride's banner and the icon ad beside the controls; the panel shows them while enabled.
    void ShowAd();
    void HideAd();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Ticks while less than kTickSoundBelow is left, not while the game is frozen.
    void UpdateTickSound();
    void StopTickSound();
    void HideNow();
    void ShowClock();
};

}  // namespace game
