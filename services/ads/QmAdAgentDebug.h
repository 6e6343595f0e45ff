#pragma once

#include "services/ads/AdAgent.h"

namespace services {

// The back-end everywhere but Android: the development ad views stand in for real ads, and a
// rewarded video is watched at once.
class QmAdAgentDebug : public AdAgent {
public:
    QmAdAgentDebug();

    void showReardVideo(const RewardVideoCallBack* record) override;
    void showIntersititialVideoAd() override {}
    // Nothing to read, and no automatic interstitial, without "ad_location_configs".
    void initAdConfig() override;

protected:
    void presentBanner(int location, bool refresh) override;
    void removeBanner() override;
    void presentIntersititial(const QmAdParame& param) override;
    void presentIcon(const QmAdParame& param) override;
    void removeIcon() override;
};

}  // namespace services
