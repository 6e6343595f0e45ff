#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "services/ads/AdAgent.h"
#include "services/bridge/NativeBridge.h"

namespace services {

// The Android back-end: ads are the native component's. Its native calls are not guarded: a
// failing call throws to the screen that asked (screens wrap their ad requests).
class QmAdAgentNativeAndroid : public AdAgent {
public:
    QmAdAgentNativeAndroid();

    // Opens the native class (a missing class is logged, and every later call throws).
    void init() override;
    void showReardVideo(const RewardVideoCallBack* record) override;
    void showIntersititialVideoAd() override;
    void initAdConfig() override;

protected:
    void presentBanner(int location, bool refresh) override;
    void removeBanner() override;
    void presentIntersititial(const QmAdParame& param) override;
    void presentIcon(const QmAdParame& param) override;
    void removeIcon() override;

private:
    void call(std::string_view method, const std::vector<NativeValue>& args = {});
    std::shared_ptr<NativeBridge> jniClass_;
};

}  // namespace services
