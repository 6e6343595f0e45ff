#pragma once

#include <map>
#include <string>

#include "services/ads/QmAdConfig.h"
#include "services/ads/QmAdParame.h"
#include "services/ads/RewardVideoCallBack.h"

namespace engine {
class GameObject;
}

namespace services {

// An ad back-end: the per-location switches, the banner and icon refresh timers and the automatic
// interstitial are the same for every back-end; how an ad is shown is each back-end's own.
class AdAgent {
public:
    static constexpr int kNoTimer = -1;
    static constexpr int kIconRefreshDefaultSeconds = 15;
    static constexpr int kIconRefreshMinSeconds = 3;  // shorter periods become the default

    virtual ~AdAgent();

    virtual void init() {}
    void showBannerAd(const QmAdParame& param);
    void hideBannerAd();
    void showIntersititialAd(const QmAdParame& param);
    virtual void showReardVideo(const RewardVideoCallBack* record) = 0;
    // Always none: the icon is the native side's, or a development view the agent keeps.
    engine::GameObject* showNativeIcon(const QmAdParame& param);
    void hideNativeIcon();
    virtual void showIntersititialVideoAd() = 0;
    // Reads the per-location switches and starts the automatic interstitial. A malformed
    // element throws QmConfigError; the switches read before it stay.
    virtual void initAdConfig() = 0;
    // Custom (native template) ads are not offered by any back-end of this build.
    void showCustomAd(const QmAdParame&) {}
    void hideCustomAd(int) {}

    // The switches of a location (the defaults when it has no entry).
    QmAdConfig ConfigFor(int location) const;

    std::map<int, QmAdConfig> adConfigs;
    int refreshBannerTimer = kNoTimer;
    int refreshIconTimer = kNoTimer;
    int autoInterstitialTimer = kNoTimer;

protected:
    // Log texts that differ between the back-ends.
    struct Texts {
        const char* bannerRefresh;  // followed by the period
        const char* iconRefresh;
    };
    explicit AdAgent(Texts texts) : texts_(texts) {}

    virtual void presentBanner(int location, bool refresh) = 0;
    virtual void removeBanner() = 0;
    virtual void presentIntersititial(const QmAdParame& param) = 0;
    // Shows (and on every refresh shows again) the icon described by param.
    virtual void presentIcon(const QmAdParame& param) = 0;
    virtual void removeIcon() = 0;

    // adConfigs from "ad_location_configs".
    void readLocationConfigs();
    // Every period seconds an interstitial at the automatic location, through all the manager's rules.
    void startAutoInterstitial(float periodSeconds);

private:
    static void Clear(int& timer);
    Texts texts_;
};

}  // namespace services
