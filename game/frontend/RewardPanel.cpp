/*
 * Opens and closes the coin screen and pays for its videos. Both coin amounts go through Reward,
 * which requests a video and passes a success callback that adds the coins, shows the message and
 * starts the coin flight. Closing takes two steps: the slide, then a delayed hide that Show can
 * still cancel.
 */
#include "game/frontend/RewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frontend/FrontEndCalls.h"
#include "game/frontend/ScreenParts.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/RewardVideo.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdLocation.h"
#include "services/ads/QmAdManager.h"
#include "services/core/ServiceCall.h"

namespace game {

using G = GlobalValuesManager;
using engine::Log;

void RewardPanel::Show() {
    gameObject().SetActive(true);
    SetShown(mask, true);
    // A hide still pending from Close would switch the reopened screen off up to 0.4 s later.
    CancelInvoke("HideMask");
    showAD();
    if (bk) screens::SlideIn(*bk);
}

void RewardPanel::showAD() {
    WithAds("coin video screen ads", [](services::QmAdManager& ads) {
        ads.showBannerAd(services::QmAdLocation::Skin);
        services::QmUtils::hideMoreGamesWidget();
        ads.hideNativeIcon();
    });
}

void RewardPanel::Close() {
    frontend::Click();
    if (bk) screens::SlideOut(*bk);
    // The slide out takes 0.3 s, so hiding at 0.4 s lets it finish while the object is still
    // active.
    Invoke("HideMask", kHideMaskSeconds, [this] { HideMask(); });
}

void RewardPanel::HideMask() {
    SetShown(mask, false);
    gameObject().SetActive(false);
}

void RewardPanel::RewardCoin() { Reward(kBigCoins, "领取金币"); }
void RewardPanel::RewardCoinTwo() { Reward(kSmallCoins, "领取金币"); }

void RewardPanel::Reward(int coins, const char* what) {
    Log::Info(what);
    frontend::Click();
    engine::Handle<RewardPanel> self(this);
    const RewardVideoUse use = coins == kBigCoins ? RewardVideoUse::CoinVideo2000 : RewardVideoUse::CoinVideo500;
    RequestRewardVideo(
        "coin video",
        [self, coins, use] {
            // The panel can be gone by the time the video ends; the handle is then empty and
            // nothing below runs.
            if (!self) return;
            // Paid at once: a credit left for later would be lost if the player left first.
            if (G::instance) G::instance->AddCoin(coins);
            ShowMessage(self->watchVideoSuccessMsg, RewardVideoSuccessMessage(use, coins));
            if (engine::Transform* parent = self->transform().parent()) {
                const engine::GameObject* from = self->bk.Get();
                frontend::FlyCoins(parent, from, self->coinTarget.Get(), [] { G::changeCoin = true; });
            }
            Log::Info("激励视频播放成功");
        },
        RewardVideoFailureOn(self), Token());
}

}  // namespace game
