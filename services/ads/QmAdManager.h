#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/ads/AdAgent.h"
#include "services/ads/NativeRewardVideo.h"
#include "services/ads/QmAdParame.h"
#include "services/ads/RewardVideoCallBack.h"

namespace services {

// The one gate for ads. It applies the timing rules (no ad in the first "first_show_ad_time"
// seconds after launch, at least "interstitial_show_interval_time" seconds between interstitials,
// an optional "interstitial_delay_show_time") and hands accepted requests to the platform's ad
// back-end. Before the layer is initialised every request is refused, and a rewarded video fails.
class QmAdManager {
public:
    static constexpr std::string_view kRewardVideoNotReady = NativeRewardVideo::kLoadFailed;

    QmAdManager();

    void showBannerAd(int location);
    void hideBannerAd();
    void showIntersititialAd(int location);
    void showIntersitialVideoAd();
    // Without a record the video is shown for nothing (an end-of-level video).
    void showReardVideoAd(const RewardVideoCallBack* record);
    void showReardVideoAd(const RewardVideoCallBack& record) { showReardVideoAd(&record); }
    // The native side's outcome, {"code": integer, "msg": text}; code 1 pays the reward.
    void rewardVideoAdCallBack(const std::string& result);
    engine::GameObject* showNativeIconAd(const QmAdParame& param);
    void hideNativeIcon();
    void showCustomAd(const QmAdParame& param);
    void hideCustomAd(int location);
    void initAdConfig();

    bool checkShowAdTime();
    // Passing takes the current time as the last interstitial's, before any delay or switch.
    bool checkInsertAdTime();

    std::unique_ptr<AdAgent> adAgent;
    std::int64_t _insertLastShowTime = 0;  // ms since 1970 UTC
};

}  // namespace services
