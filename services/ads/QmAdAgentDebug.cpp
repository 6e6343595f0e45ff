#include "services/ads/QmAdAgentDebug.h"

#include "services/core/QmUtils.h"

namespace services {

QmAdAgentDebug::QmAdAgentDebug()
    : AdAgent({"服务器Banner 配置：#refreshBannerTime:", "服务器原生悬浮ICON 配置：#icon_jump_native="}) {}

void QmAdAgentDebug::showReardVideo(const RewardVideoCallBack* record) {
    if (record && !record->OwnerGone() && record->onSuccess) record->onSuccess();
}

void QmAdAgentDebug::initAdConfig() {
    if (!QmUtils::checkConfigHashKey("ad_location_configs")) return;
    readLocationConfigs();
    const float period = QmUtils::getConfigFloatValue("interval_time_show_cp", -1);
    if (period > 0) startAutoInterstitial(period);
}

void QmAdAgentDebug::presentBanner(int, bool) {
    if (QmUtils* utils = QmUtils::instance.Get()) utils->createNativeBanner();
}

void QmAdAgentDebug::removeBanner() {
    if (QmUtils* utils = QmUtils::instance.Get()) utils->destroyBanner();
}

void QmAdAgentDebug::presentIntersititial(const QmAdParame&) {
    if (QmUtils* utils = QmUtils::instance.Get()) utils->createNativeIntersitial();
}

void QmAdAgentDebug::presentIcon(const QmAdParame& param) {
    if (QmUtils* utils = QmUtils::instance.Get()) utils->createNativeIcon(param);
}

void QmAdAgentDebug::removeIcon() {
    if (QmUtils* utils = QmUtils::instance.Get()) utils->destroyNativeIcon();
}

}  // namespace services
