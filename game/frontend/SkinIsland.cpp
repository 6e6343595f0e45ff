/*
 * Runs a locked bike's offer on the main menu. Start fills in the captions and the video count,
 * and Update then polls ownership and progress, first withdrawing the offer and finally hiding the
 * whole island. Rewarded videos feed the count kept by BikePurchase, and a second component,
 * watching from outside the island, brings up the plain bike in its place.
 */
#include "game/frontend/SkinIsland.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/frontend/BikePurchase.h"
#include "game/frontend/FrontEndCalls.h"
#include "game/frontend/RewardBands.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/RewardVideo.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/QmUtils.h"
#include "services/core/ServiceCall.h"

namespace game {

using G = GlobalValuesManager;

namespace {

// A missing caption, "NumberImg" child or text component is passed over silently.
void SetNumber(engine::Transform* caption, int number) {
    engine::Transform* digits = caption ? caption->Find("NumberImg") : nullptr;
    auto* text = digits ? digits->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    if (text) text->text = std::to_string(number);
}

}  // namespace

// With needUnlockLevel 6 the captions read 5, the level to pass.
void SkinIsland::Start() {
    // Both captions, so that a change of language in the settings finds the right number.
    if (topTxt) SetNumber(&topTxt->transform(), needUnlockLevel - 1);
    SetNumber(transform().Find("TopCN"), needUnlockLevel - 1);
    ShowCount();
}

// Checks ownership on enabling too, so an owned bike's island need not wait for its first Update
// to go.
void SkinIsland::OnEnable() {
    if (RewardBands::Owned(skinIndex)) gameObject().SetActive(false);
}

bool SkinIsland::OfferWithdrawn() const {
    return BikePurchase::UnlockVideos(skinIndex) >= BikePurchase::kUnlockVideos || G::unlockLevel >= needUnlockLevel;
}

// Polling catches a bike won elsewhere, such as in the shop. The captions are switched off again
// each frame, so one turned on meanwhile does not stay.
void SkinIsland::Update() {
    if (RewardBands::Owned(skinIndex)) {
        gameObject().SetActive(false);
        return;
    }
    if (!OfferWithdrawn()) return;
    SetShown(topTxt, false);
    if (engine::Transform* chinese = transform().Find("TopCN")) chinese->gameObject().SetActive(false);
    SetShown(videoBtn, false);
}

void SkinIsland::ShowCount() {
    if (videoBtnTxt)
        videoBtnTxt->text =
            std::to_string(BikePurchase::UnlockVideos(skinIndex)) + "/" + std::to_string(BikePurchase::kUnlockVideos);
}

void SkinIsland::WatchVideoToUnlockBike(int bike) {
    frontend::Click();
    engine::Handle<SkinIsland> self(this);
    RequestRewardVideo(
        "skin island video",
        [self, bike] {
            if (!self) return;
            engine::Log::Info("激励视频播放成功");
            // Owned meanwhile (a reward band, the shop): nothing left to count.
            if (RewardBands::Owned(bike)) return;
            // True means this video completed the unlock. The count is not redrawn then, because
            // Update hides the island once the bike is owned.
            if (BikePurchase::AddUnlockVideo(bike)) {
                engine::Log::Info("弹出解锁成功弹窗");
                ShowMessage(self->watchVideoUnlockSuccessMsg, RewardVideoSuccessMessage(RewardVideoUse::RewardBike));
                return;
            }
            self->ShowCount();
            ShowMessage(self->watchVideoSuccessMsg, RewardVideoSuccessMessage(RewardVideoUse::SkinIsland));
        },
        [self](const std::string& message) {
            if (!self) return;
            ShowMessage(self->watchVideoFailMsg, RewardVideoFailText().String());
            engine::Log::Info("激励视频播放失败");
            // The lambda holds message by reference, so it must run before this callback returns.
            services::ServiceCall("skin island toast", [&message] { services::QmUtils::showMsg(message); });
        },
        Token());
}

// Swaps one way: once the plain bike is active nothing here hides it again. A null island counts
// as gone.
void SkinIIslandCopy::Update() {
    if (!skinself || skinself->activeSelf()) return;
    if (!skinIsland || !skinIsland->activeSelf()) skinself->SetActive(true);
}

}  // namespace game
