/*
 * Picks a bike the player does not own, offers it for one rewarded video, and starts the next ride
 * whatever the answer. OnEnable makes the choice on the first opening and writes it to the picture
 * and the attribute panel. TrySkin stores the trial in the global state only when the video
 * succeeds, while Close leaves that state alone. Every way out ends in Leave.
 */
#include "game/frontend/TrySkinPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/art/ScreenArt.h"
#include "game/frontend/AttributePanel.h"
#include "game/frontend/FrontEndCalls.h"
#include "game/frontend/RewardBands.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/RewardVideo.h"
#include "game/state/ScreenFlowHelpers.h"

namespace game {

using G = GlobalValuesManager;
using engine::Log;

// The list must be increasing, because the search is binary. With {2, 5, 7} and 2 offered last, 5
// is returned and remembered; after 5 comes 7, which stores 0, so the following call starts again
// at 2. A last offer that has since been bought still works, as only larger numbers are looked
// for.
int TrySkinPanel::NextOffer(const std::vector<int>& locked, int& lastOffered) {
    if (locked.empty()) return 0;
    if (lastOffered != 0 && locked.size() > 1) {
        auto next = std::upper_bound(locked.begin(), locked.end(), lastOffered);
        if (next != locked.end()) {
            lastOffered = next + 1 == locked.end() ? 0 : *next;
            return *next;
        }
    }
    lastOffered = locked.front();
    return locked.front();
}

void TrySkinPanel::ChooseBike() {
    unlockSkinList.clear();
    // Starts at 2, so bike 1 is never offered; counting upwards gives NextOffer the order it
    // needs.
    for (int n = 2; n <= G::kBikeCount; ++n) {
        if (!RewardBands::Owned(n)) unlockSkinList.push_back(n);
    }
    trySkinIndex = NextOffer(unlockSkinList, G::lastTimeShowTrySkinIndex);
    // With nothing to offer the index is 0, and the picture falls back to bike 1 while the
    // attribute panel receives the 0.
    if (bikePicture) bikePicture->bikeId = std::max(1, trySkinIndex);
    if (attributes) attributes->displayedBike = trySkinIndex;
}

void TrySkinPanel::OnEnable() {
    // The offer is chosen once per ride scene; reopening keeps it.
    if (!chosen_) {
        chosen_ = true;
        ChooseBike();
    }
    // Every bike owned by now: nothing to offer, on to the next level.
    if (trySkinIndex == 0) {
        // Scheduled with no delay rather than called here, so the ride is not started from inside
        // the activation itself.
        Invoke("Leave", 0, [this] { Leave(); });
        return;
    }
    frontend::ShowSkinAds(G::isEnglish ? "" : "try_skin_show_ad_interval");
    // The rider's head is hidden behind the screen (normal rides name the player's unit "(Clone)").
    if (!head) {
        const char* rider = G::isBattle ? "BikeAndCharacter" : "BikeAndCharacter(Clone)";
        if (engine::GameObject* unit = engine::GameObject::Find(rider)) {
            if (engine::Transform* found = unit->transform().Find("Character/Head")) head = &found->gameObject();
        }
    }
    SetShown(head, false);
}

void TrySkinPanel::TrySkin() {
    Log::Info("试用皮肤");
    engine::Handle<TrySkinPanel> self(this);
    RequestRewardVideo(
        "skin trial",
        [self] {
            if (!self) return;
            G::isTrySkin = true;
            G::tryBikeId = self->trySkinIndex;
            // Removes the way to decline during the second before the scheduled exit.
            SetShown(self->CloseBtn, false);
            ShowMessage(self->watchVideoSuccessMsg, RewardVideoSuccessMessage(RewardVideoUse::SkinTrial));
            self->Invoke("AfterWatchVideoSuccesShutdown", kLeaveAfterVideoSeconds, [s = self] {
                if (s) s->AfterWatchVideoSuccesShutdown();
            });
            Log::Info("激励视频播放成功");
        },
        RewardVideoFailureOn(self), Token());
}

void TrySkinPanel::Close() {
    frontend::Click();
    Leave();
}

void TrySkinPanel::AfterWatchVideoSuccesShutdown() { Leave(); }

// The flag is cleared before the ride starts, so the next scene does not begin with this offer
// still requested.
void TrySkinPanel::Leave() {
    G::showTrySkinPanel = 0;
    frontend::StartRide(G::AnalyticsLevel());
}

}  // namespace game
