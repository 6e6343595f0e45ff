/*
 * Runs the ride's panel around one countdown: OnEnable loads the time limit, CanPlay opens the
 * way, and Update then lowers the time, writes the texts and raises G::isOverTime once it falls
 * below zero. The flags in GlobalValuesManager are shared with the rest of the ride and can halt
 * the clock from outside. MusicManager::hasCounting remembers that the tick sound is running, so
 * it is started once and not every frame. Hide and HideNow take the panel away through delayed
 * calls.
 */
#include "game/controls/InputPanel.h"

#include <stdexcept>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/controls/RaceStartGate.h"
#include "game/controls/RideClock.h"
#include "game/controls/RideTimeLimits.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelGuideEvent.h"
#include "game/track/hazards/TestSnowBallSpawn.h"
#include "game/track/hazards/WarnSighAni.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdLocation.h"
#include "services/ads/QmAdManager.h"
#include "services/ads/QmAdParame.h"
#include "services/core/ServiceCall.h"

namespace game {

using G = GlobalValuesManager;

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

MusicManager* Sound() { return MusicManager::instance; }

// The ride's ads; the game goes on without them.
template <typename Call>
void WithAds(std::string_view what, Call call) {
    // The throw sits inside the callable, so a missing manager reaches ServiceCall by the same
    // path as an error from the ad call itself.
    services::ServiceCall(what, [&call] {
        if (!services::QmUtils::adManager) throw std::runtime_error("no ad manager");
        call(*services::QmUtils::adManager);
    });
}

}  // namespace

void InputPanel::Awake() {
    if (engine::Transform* min = transform().Find("Time/MinTxt"))
        minTxt = min->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* sign = transform().Find("WarnSign"))
        warnSignAni = sign->gameObject().GetComponent<WarnSighAni>();
    if (G::isBattle) {
        RideClockTexts texts = FormatRideClock(kBattleTimeLimit, 0);
        if (minTxt) minTxt->text = texts.minutes;
        if (secondTxt) secondTxt->text = texts.seconds;
        if (msecondTxt) msecondTxt->text = "00";
    }
}

void InputPanel::ShowAd() {
    WithAds("ride banner", [](services::QmAdManager& ads) { ads.showBannerAd(services::QmAdLocation::Game); });
    WithAds("ride icon ad", [this](services::QmAdManager& ads) {
        ads.showNativeIconAd(services::QmAdParame(&gameObject(), services::QmAdParame::kUnset, kIconAdTop, kIconAdRight,
                                                  services::QmAdParame::kUnset));
    });
}

void InputPanel::HideAd() {
    WithAds("hide ride icon ad", [](services::QmAdManager& ads) { ads.hideNativeIcon(); });
}

void InputPanel::OnEnable() {
    ShowAd();
    // canPlay is not reset here, so a panel enabled again after CanPlay counts down from the full
    // limit without another call.
    totalTime = RideTimeLimit(G::currentLevel, G::isBattle);
    msecond = kStartHundredths;
}

void InputPanel::Start() {
    if (!OrangutanSpawnOrBallSpawn) {
        if (auto* spawn = engine::FindObjectOfType<TestSnowBallSpawn>(true))
            OrangutanSpawnOrBallSpawn = &spawn->gameObject();
    }
    // From showStarAniLevel on, a level with a chaser opens with the camera's fly-over, which
    // calls CanPlay when it ends.
    const bool noIntro = G::showStarAniLevel == 0 || G::currentLevel < G::showStarAniLevel;
    // With showStarAniLevel at 5, level 4 starts at once, while level 5 with a spawner leaves both
    // the controls and the spawner off here. A value of 0 means no level waits, and a level
    // without a spawner never does.
    if (OrangutanSpawnOrBallSpawn) {
        if (noIntro) {
            CanPlay();
            OrangutanSpawnOrBallSpawn->SetActive(true);
        }
    } else {
        CanPlay();
    }
    if (!G::isBattle) {
        SetShown(NumberOneGo, false);
        SetShown(RankBG, false);
        SetShown(Schedule, false);
    }
    // The first boost of an install is free; after it the button asks for a video.
    const bool freeBoostUsed = engine::Prefs::GetInt("FreeSpeedUp", 0) == 1;
    // Only one badge is hidden; the other keeps the state the layout gave it.
    SetShown(freeBoostUsed ? oneImg : adImg, false);
}

void InputPanel::CanPlay() {
    SetShown(SpeedUpBtnObj, true);
    SetShown(BrakingBtnObj, true);
    // Level 1 goes without the turn buttons unless isShowLevelOneRotateBtn asks for them.
    const bool rotate = G::currentLevel != 1 || G::isShowLevelOneRotateBtn;
    SetShown(RotatingCCWBtnObj, rotate);
    SetShown(RotatingCWBtnObj, rotate);
    SetShown(TimeObj, true);
    SetShown(StopBtnObj, true);
    SetShown(No2BtnObj, true);
    canPlay = true;
}

void InputPanel::Update() {
    // A result screen up (the win's flag is taken by the flow at once) stops the clock too.
    if (G::isOverTime || G::isGameOver || G::isFinish || G::isOverPanelShow) {
        // The clock has stopped for good: so does its tick, whether or not the panel goes.
        StopTickSound();
        return;
    }
    if (G::stopCountTime || !canPlay) return;
    // With a start gate assigned the clock also waits for its isStart; without one, canPlay is
    // enough.
    if (startPanel && !startPanel->isStart) return;

    const float dt = engine::Time::DeltaTime();
    totalTime -= dt;
    G::remainTime = totalTime;
    // The hundredths have a counter of their own, not derived from totalTime. A 0.02 s frame takes
    // off 2, and at zero or below it jumps back to 99, dropping the overshoot.
    msecond -= kHundredthsPerSecond * dt;
    if (msecond <= 0) msecond = kStartHundredths;
    ShowClock();

    if (totalTime < 0) {
        engine::Log::Info("超时了");
        // From the next frame the check at the top returns early, so the time-out is declared once
        // for as long as the flag stays up.
        G::isOverTime = true;
    }
    UpdateTickSound();
}

void InputPanel::UpdateTickSound() {
    MusicManager* sound = Sound();
    if (!sound) return;
    // A frozen game clears hasCounting as well as pausing the sound, which lets the branch below
    // start it again once time moves. At exactly 10 s left neither branch acts.
    if (engine::Time::TimeScale() == 0 || totalTime > kTickSoundBelow) {
        StopTickSound();
    } else if (totalTime < kTickSoundBelow && !MusicManager::hasCounting) {
        sound->PlayCountingSound();
        MusicManager::hasCounting = true;
    }
}

void InputPanel::StopTickSound() {
    if (MusicManager* sound = Sound()) sound->PauseCountingSound();
    MusicManager::hasCounting = false;
}

void InputPanel::OnDisable() {
    if (MusicManager* sound = Sound()) sound->PauseCountingSound();
    HideAd();
}

void InputPanel::ShowClock() {
    RideClockTexts texts = FormatRideClock(totalTime, msecond);
    if (minTxt) minTxt->text = texts.minutes;
    if (secondTxt) secondTxt->text = texts.seconds;
    if (msecondTxt) msecondTxt->text = texts.hundredths;
}

void InputPanel::StopBtnClick() {
    if (G::isGameOver) return;
    // Without a pause screen nothing could give the engine sound back.
    if (!stopPanel) {
        engine::Log::Warn("InputPanel: no pause screen to show");
        return;
    }
    ReportLevelGuideEvent("用户点击-暂停");
    if (MusicManager* sound = Sound()) {
        sound->PlayClickSound();
        MusicManager::canPlayEngineSound = false;
        sound->MuteEngineSound();
    }
    SetShown(stopPanel, true);
}

void InputPanel::Hide() {
    if (warnSignAni) warnSignAni->Hide();
    // Dropping the pending call first means repeated Hide calls leave one HideNow waiting, timed
    // from the latest of them.
    CancelInvoke("HideNow");
    Invoke("HideNow", kHideDelay, [this] { HideNow(); });
}

void InputPanel::HideNow() {
    if (warnSignAni && warnSignAni->isMoving) {
        // Looks again every 0.1 s and keeps the panel active until the sign has stopped moving.
        Invoke("HideNow", kHideRetry, [this] { HideNow(); });
        return;
    }
    gameObject().SetActive(false);
    // The flow controller has acted on the crash by now.
    G::isGameOver = false;
}

}  // namespace game
