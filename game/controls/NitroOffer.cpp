/*
 * Turns a press of the nitro button into a boost, given free the first time and paid for by a
 * rewarded video after that. WatchVideoToGetNitrogenSpeedUp stops the ride clock, then either
 * calls Grant at once or asks the ad manager for a video whose two callbacks end in Grant or in
 * the failure pop-up. Both callbacks clear requestPending and let the clock run again.
 */
#include "game/controls/NitroOffer.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/RewardVideo.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/RiderLookup.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdManager.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/ServiceCall.h"

namespace game {

using engine::Log;
using engine::Prefs;
using G = GlobalValuesManager;

namespace {

Bike* PlayerBike() {
    engine::Transform* bike = riders::PlayerBike();
    return bike ? bike->gameObject().GetComponent<Bike>() : nullptr;
}

}  // namespace

void NitroOffer::Awake() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>()) {
        // The listener keeps a handle instead of a bare pointer, so a click that outlives this
        // component does nothing.
        button->onClick.AddListener([self = engine::Handle<NitroOffer>(this)] {
            if (self) self->WatchVideoToGetNitrogenSpeedUp();
        });
    }
}

void NitroOffer::WatchVideoToGetNitrogenSpeedUp() {
    Bike* player = PlayerBike();
    if (!player || !player->enabled() || player->isEnemy || G::isGameOver) return;
    // One boost at a time, and one video request at a time.
    if (player->IsNitroActive() || requestPending) return;
    // Stopped only after the guards above, since an ignored press has nothing that would start the
    // clock again. Each path from here relies on Grant or OnNitroVideoFail to do so.
    G::stopCountTime = true;
    // A key never written reads as 0, which makes the first press free; writing 1 below sends
    // later presses to the video.
    if (Prefs::GetInt(kFreeSpeedUpKey, 0) == 0) {
        Grant();
        Prefs::SetInt(kFreeSpeedUpKey, 1);
        if (adImg) adImg->SetActive(true);
        if (oneImg) oneImg->SetActive(false);
        return;
    }
    // Set before the request, so a callback that runs during the call can clear it and the check
    // after the call then sees the request as settled.
    requestPending = true;
    const int level = Prefs::GetInt("CurrentLevel", 1);
    if (level <= kReportedGuideLevels && !G::isBattle) {
        services::ServiceCall("nitro video event", [level] {
            services::QmGameAnalytics::EventWithName("关卡:" + std::to_string(level) + "用户点击视频加速键");
        });
    }
    const services::RewardVideoCallBack record(
        [this] { OnNitroVideoSuccess(); }, [this](const std::string& message) { OnNitroVideoFail(message); }, Token());
    const bool asked = services::ServiceCall("nitro video", [&record] {
        if (!services::QmUtils::adManager) throw std::runtime_error("no ad manager");
        services::QmUtils::adManager->showReardVideoAd(record);
    });
    // A request that did not get through must not leave the button waiting for ever.
    if (!asked && requestPending) OnNitroVideoFail(std::string(services::QmAdManager::kRewardVideoNotReady));
}

void NitroOffer::Grant() {
    ShowMessage(watchVideoSuccessMsg, RewardVideoSuccessMessage(RewardVideoUse::Nitro));
    G::stopCountTime = false;
    // The rider may have gone while the video played; the clock runs again all the same.
    if (Bike* player = PlayerBike()) player->NitrogenSpeedUp();
    // A full mask starts the button's cool-down sweep.
    if (maskImg) maskImg->SetFillAmount(1);
}

void NitroOffer::OnNitroVideoSuccess() {
    requestPending = false;
    Grant();
    Log::Info("激励视频播放成功");
}

void NitroOffer::OnNitroVideoFail(const std::string& message) {
    requestPending = false;
    G::stopCountTime = false;
    Log::Info("激励视频播放失败: " + message);
    ShowMessage(watchVideoFailMsg, RewardVideoFailText().String());
}

}  // namespace game
