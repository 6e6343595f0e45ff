/*
 * Runs a wheel spin from the rewarded video to the payout. A successful video draws a step count,
 * Spin computes the target angle and covers the screen with Mask, RotateTurn animates after a
 * short delay, and Pay credits the coins and removes Mask. The sector is tracked as a number in
 * lastRewardIndex and is not read back from the angle, so angle and number must be changed
 * together.
 */
#include "game/frontend/TurntablePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/MusicManager.h"
#include "game/frontend/FrontEndCalls.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/RewardVideo.h"
#include "game/state/ScreenFlowHelpers.h"

namespace game {

using G = GlobalValuesManager;
using engine::Log;

namespace {
// Indexed by sector like kSectorCoins, so both tables need kSectors entries in the same order.
constexpr const char* kSectorLog[TurntablePanel::kSectors] = {"加100金币", "加500金币", "加400金币",
                                                              "加300金币", "加200金币", "获得新皮肤"};
}  // namespace

void TurntablePanel::Awake() {
    // An assigned wheel is kept; otherwise it is taken from the button's object. If neither gives
    // one, spins still pay, only without a turn.
    if (!Root_Turntable && turntableButtom) Root_Turntable = turntableButtom->GetComponent<engine::ui::RectTransform>();
}

void TurntablePanel::OnEnable() { RefreshCoin(); }

void TurntablePanel::RefreshCoin() { frontend::ShowCoins(cointxt); }

void TurntablePanel::beginTurntable() {
    engine::Handle<TurntablePanel> self(this);
    RequestRewardVideo(
        "spin wheel",
        [self] {
            if (!self) return;
            frontend::Click();
            // Both ends are included, so the wheel may also stop on the sector it started from.
            self->Spin(engine::Random::RangeInclusive(0, kMaxSectorsPerSpin));
            ShowMessage(self->watchVideoSuccessMsg, RewardVideoSuccessMessage(RewardVideoUse::SpinWheel));
            Log::Info("激励视频播放成功");
        },
        RewardVideoFailureOn(self), Token());
}

void TurntablePanel::Spin(int sectors) {
    SetShown(Mask, true);
    rewardIndex = sectors;
    const float now = Root_Turntable ? Root_Turntable->transform().localEulerAngles().z : 0;
    // From angle 0 with 2 sectors this gives 0 - 120 - 3600 = -3720. The ten whole turns cancel
    // out, so the wheel rests at -120, two sectors on.
    z = now - kSectorDegrees * static_cast<float>(rewardIndex) - kFullTurnsDegrees;
    if (MusicManager* sound = MusicManager::instance) sound->PlaySound(MusicManager::kSpin, false, 1);
    Invoke("RotateTurn", kRotateDelay, [this] { RotateTurn(); });
}

void TurntablePanel::RotateTurn() {
    // Without a wheel no tween would ever complete, so the payout is called directly; otherwise
    // the watched video would earn nothing and Mask would stay up.
    if (!Root_Turntable) {
        Pay();
        return;
    }
    engine::Handle<TurntablePanel> self(this);
    // FastBeyond360 lets the tween pass through the full turns instead of taking the shortest way
    // to the same resting angle.
    engine::Tweens::LocalRotate(Root_Turntable->transform(), {0, 0, z}, kTurnSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::InOutCirc)
        .OnComplete([self] {
            if (self) self->Pay();
        });
}

void TurntablePanel::Pay() {
    // The draw is a step from the last paid sector, not a sector number: from sector 5, a draw of
    // 3 gives 8 % 6 = 2, which pays 400.
    lastRewardIndex = (lastRewardIndex + rewardIndex) % kSectors;
    const int coins = kSectorCoins[static_cast<size_t>(lastRewardIndex)];
    Log::Info(kSectorLog[lastRewardIndex]);
    // Credited before the fly-in starts, so the balance does not depend on the animation
    // finishing; its callback only redraws the counter.
    if (G::instance) G::instance->AddCoin(coins);
    G::rewardStr = "Gain " + std::to_string(coins) + " Coins!";
    engine::Handle<TurntablePanel> self(this);
    if (engine::Transform* parent = transform().parent())
        frontend::FlyCoins(parent, turntableButtom.Get(), coinIcon.Get(), [self] {
            if (self) self->RefreshCoin();
        });
    if (G::isEnglish && watchVideoSuccessMsg) ShowMessage(watchVideoSuccessMsg, G::rewardStr);
    SetShown(Mask, false);
}

void TurntablePanel::Close() {
    frontend::Click();
    // The pointer and the paid sector stay in step: both go back to sector 0.
    if (Root_Turntable) Root_Turntable->transform().SetLocalEulerAngles({0, 0, 0});
    lastRewardIndex = 0;
    gameObject().SetActive(false);
    SetShown(returnTo, true);
    G::changeCoin = true;
}

}  // namespace game
