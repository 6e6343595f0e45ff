#include "game/controls/SpeedUpBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/PointerEventData.h"
#include "game/audio/MusicManager.h"
#include "game/controls/RaceStartGate.h"
#include "game/state/GlobalValuesManager.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/ServiceCall.h"

namespace game {

using G = GlobalValuesManager;

namespace {

// The audio manager, when the game has one (tests may run without).
MusicManager* Sound() { return MusicManager::instance; }

}  // namespace

void SpeedUpBtn::OnPointerDown(engine::ui::PointerEventData& data) {
    const bool first = pointers_.empty();
    pointers_.insert(data.pointerId);
    if (first) Press();
}

void SpeedUpBtn::OnPointerUp(engine::ui::PointerEventData& data) {
    // A finger the button no longer tracks (it was hidden meanwhile) changes nothing.
    if (pointers_.erase(data.pointerId) == 0 || !pointers_.empty()) return;
    Release();
}

void SpeedUpBtn::Hold(int source, bool held) {
    if (held) {
        if (pointers_.insert(source).second && pointers_.size() == 1) Press();
    } else if (pointers_.erase(source) != 0 && pointers_.empty()) {
        Release();
    }
}

bool SpeedUpBtn::CountdownRunning() const { return startPanel && !startPanel->isStart; }

void SpeedUpBtn::Press() {
    const bool countdown = CountdownRunning();
    switch (moveEnum) {
        case Move::EnumisBraking:
            if (countdown) return;
            G::IsBraking = true;
            if (MusicManager* sound = Sound()) sound->PlayBrakeSound();
            break;
        case Move::EnumisSpeedUp:
            isPressingSpeedUpBtn = true;
            G::isPressSpeedUpBtn = true;
            if (countdown) {
                waitingForGo_ = true;
                if (MusicManager* sound = Sound()) sound->PlayEngineSoundBeforeStart();
                return;
            }
            StartThrottle();
            if (!G::isBattle && guidePanel && guidePanel->activeSelf()) {
                engine::Time::SetTimeScale(1);
                const std::string event =
                    "关卡:" + std::to_string(engine::Prefs::GetInt("CurrentLevel", 1)) + "用户点击新手指引-加速键";
                services::ServiceCall("guide event", [&event] { services::QmGameAnalytics::EventWithName(event); });
                guidePanel->SetActive(false);
            }
            if (MusicManager* sound = Sound()) sound->PlayEngineSound();
            break;
        case Move::EnumisRotatingCW:
            if (countdown) return;
            G::IsRotatingCW = true;
            break;
        case Move::EnumisRotatingCCW:
            if (countdown) return;
            G::IsRotatingCCW = true;
            break;
    }
    SetPressedLook(true);
}

void SpeedUpBtn::StartThrottle() {
    G::isSpeedUp = true;
    G::isCanSpawnSnowBall = true;
}

void SpeedUpBtn::Release() {
    switch (moveEnum) {
        case Move::EnumisBraking:
            G::IsBraking = false;
            if (MusicManager* sound = Sound()) sound->MuteBrakeSound();
            break;
        case Move::EnumisSpeedUp:
            isPressingSpeedUpBtn = false;
            waitingForGo_ = false;
            G::isPressSpeedUpBtn = false;
            // A nitro boost keeps the throttle open until it ends.
            if (!G::isSpeedUpForce) G::isSpeedUp = false;
            break;
        case Move::EnumisRotatingCW: G::IsRotatingCW = false; break;
        case Move::EnumisRotatingCCW: G::IsRotatingCCW = false; break;
    }
    SetPressedLook(false);
}

void SpeedUpBtn::OnEnable() {
    // The brake a hidden panel left on (after a crash, or from the last ride) must not hold the
    // bike once the controls are back.
    if (moveEnum == Move::EnumisBraking) G::IsBraking = false;
}

void SpeedUpBtn::Update() {
    // Holding the throttle through "Go" starts the ride.
    if (waitingForGo_ && !CountdownRunning()) {
        waitingForGo_ = false;
        StartThrottle();
        if (MusicManager* sound = Sound()) sound->PlayEngineSound();
        SetPressedLook(true);
    }
}

void SpeedUpBtn::OnDisable() {
    G::IsBraking = true;
    G::isSpeedUp = false;
    G::isCanSpawnSnowBall = false;
    G::IsRotatingCW = false;
    G::IsRotatingCCW = false;
    G::isPressSpeedUpBtn = false;
    isPressingSpeedUpBtn = false;
    waitingForGo_ = false;
    // Fingers on the hidden button are let go, and it shows unpressed when it comes back.
    pointers_.clear();
    SetPressedLook(false);
    if (MusicManager* sound = Sound()) {
        sound->MuteEngineSound();
        sound->MuteBrakeSound();
        sound->MuteDangQiSpeedUpSound();
    }
}

void SpeedUpBtn::SetPressedLook(bool pressed) {
    const float s = pressed ? kPressedScale : 1;
    transform().SetLocalScale({s, s, 1});
}

}  // namespace game
