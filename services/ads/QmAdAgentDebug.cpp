/*
 * Implements the ad back-end with views made by the live services object instead of real ads. Each
 * present or remove call looks that object up again and does nothing when there is none, so no
 * view pointer is kept that could outlive it.
 */
#include "services/ads/QmAdAgentDebug.h"

#include "engine/core/Component.h"
#include "services/ads/DevelopmentAdViews.h"
#include "services/core/QmCommon.h"

namespace services {
namespace {

// The views of the live services object, or nullptr before it starts.
DevelopmentAdViews* Views() { return dynamic_cast<DevelopmentAdViews*>(QmCommon::entry.Get()); }

}  // namespace

QmAdAgentDebug::QmAdAgentDebug()
    : AdAgent({"服务器Banner 配置：#refreshBannerTime:", "服务器原生悬浮ICON 配置：#icon_jump_native="}) {}

// The reward callback runs before this returns, and onFail is never used. A null record is
// accepted and does nothing.
void QmAdAgentDebug::showReardVideo(const RewardVideoCallBack* record) {
    if (record && !record->OwnerGone() && record->onSuccess) record->onSuccess();
}

void QmAdAgentDebug::initAdConfig() {
    if (!QmCommon::checkConfigHashKey("ad_location_configs")) return;
    readLocationConfigs();
    // A missing, zero or negative period leaves the automatic interstitial off.
    const float period = QmCommon::getConfigFloatValue("interval_time_show_cp", -1);
    if (period > 0) startAutoInterstitial(period);
}

void QmAdAgentDebug::presentBanner(int, bool) {
    if (DevelopmentAdViews* views = Views()) views->createNativeBanner();
}

void QmAdAgentDebug::removeBanner() {
    if (DevelopmentAdViews* views = Views()) views->destroyBanner();
}

void QmAdAgentDebug::presentIntersititial(const QmAdParame&) {
    if (DevelopmentAdViews* views = Views()) views->createNativeIntersitial();
}

void QmAdAgentDebug::presentIcon(const QmAdParame& param) {
    if (DevelopmentAdViews* views = Views()) views->createNativeIcon(param);
}

void QmAdAgentDebug::removeIcon() {
    if (DevelopmentAdViews* views = Views()) views->destroyNativeIcon();
}

}  // namespace services
