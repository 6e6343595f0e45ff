/*
 * Shows progress towards opening battle mode and opens it once enough levels are finished or
 * enough reward videos watched. Both routes write the same UnlockAiMatch preference and end in
 * Unlock, which swaps the locked art for the unlocked art and schedules the match screen.
 */
#include "game/battle/AIUnlockPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/RewardVideo.h"
#include "game/state/ScreenFlowHelpers.h"

namespace game {

using G = GlobalValuesManager;

void AIUnlockPanel::OnEnable() {
    // With unlockLevel at 26 this gives 25, which shows as 25/25 and unlocks at once.
    const int completed = G::unlockLevel - 1;
    if (unlockLevelTxt) unlockLevelTxt->text = std::to_string(completed) + "/" + std::to_string(kLevelsToUnlock);
    if (unlockLevelSlider) unlockLevelSlider->SetValueWithoutNotify(static_cast<float>(completed));
    if (watchVideoCountTxt) watchVideoCountTxt->text = std::to_string(G::watchVideoToUnlockAiMatch);
    if (completed >= kLevelsToUnlock) {
        engine::Prefs::SetInt("UnlockAiMatch", 1);
        Unlock();
    }
}

void AIUnlockPanel::WatchVideoToUnlockAiMatch() {
    engine::Handle<AIUnlockPanel> self(this);
    RequestRewardVideo(
        "battle unlock video",
        [self] {
            // The video can outlast the panel. If the panel is gone by then, the count is neither
            // raised nor saved.
            if (!self) return;
            G::watchVideoToUnlockAiMatch += 1;
            engine::Prefs::SetInt("WatchVideoToUnlockAiMatch", G::watchVideoToUnlockAiMatch);
            if (self->watchVideoCountTxt) self->watchVideoCountTxt->text = std::to_string(G::watchVideoToUnlockAiMatch);
            if (G::watchVideoToUnlockAiMatch >= kVideosToUnlock) {
                engine::Prefs::SetInt("UnlockAiMatch", 1);
                self->Unlock();
            }
            ShowMessage(self->watchVideoSuccessMsg, "Unlock One Video Success!");
            engine::Log::Info("激励视频播放成功");
        },
        RewardVideoFailureOn(self), Token());
}

void AIUnlockPanel::Unlock() {
    SetShown(Mask, true);
    SetShown(lockDaiJiSpineGo, false);
    SetShown(unlockSpineGo, true);
    // The delay leaves the unlocked art on screen for kMatchDelay seconds before the match screen
    // covers it.
    Invoke("ShowMatchPanel", kMatchDelay, [this] { ShowMatchPanel(); });
}

void AIUnlockPanel::ShowMatchPanel() { SetShown(matchPanel, true); }

void AIUnlockPanel::Close() { gameObject().SetActive(false); }

}  // namespace game
