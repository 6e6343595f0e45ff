/*
 * Forwards ad requests to static methods of one native class, passing structured arguments as JSON
 * text. init must open that class first, because call is the single path for banner, icon and
 * interstitial requests and throws until it has. Rewarded videos take another route, through
 * NativeRewardVideo, which keeps the callbacks and matches the answer.
 */
#include "services/ads/QmAdAgentNativeAndroid.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "services/ads/NativeRewardVideo.h"
#include "services/bridge/AndroidJavaClassHelper.h"
#include "services/core/PlatUtils.h"
#include "services/core/QmCommon.h"

namespace services {

QmAdAgentNativeAndroid::QmAdAgentNativeAndroid()
    : AdAgent({"服务器Banner 配置：#refreshBannerTime", "服务器原生悬浮ICON 配置：#native_icon_refresh_time="}) {}

void QmAdAgentNativeAndroid::init() {
    try {
        std::shared_ptr<NativeBridge> bridge = NativeBridge::Current();
        bridge->OpenClass(AndroidJavaClassHelper::JniClassName);
        // Stored only after OpenClass has succeeded, so a non-null jniClass_ means the class is
        // open.
        jniClass_ = std::move(bridge);
    } catch (const std::exception& e) {
        QmCommon::showLog(std::string("erro JNI类没有找到！ #msg=") + e.what(), QmLogType::Error);
    }
}

void QmAdAgentNativeAndroid::call(std::string_view method, const std::vector<NativeValue>& args) {
    if (!jniClass_) throw NativeCallError("the native class is not open");
    jniClass_->CallStatic(AndroidJavaClassHelper::JniClassName, method, args, NativeType::Void);
}

// A null record becomes a request with empty callbacks. It still takes the single outstanding
// slot, so it replaces an earlier request.
void QmAdAgentNativeAndroid::showReardVideo(const RewardVideoCallBack* record) {
    // The outstanding request and its answer are the native reward channel's.
    NativeRewardVideo::Show(record ? *record : RewardVideoCallBack{});
}

void QmAdAgentNativeAndroid::showIntersititialVideoAd() { call("showFullScreenVideo"); }

void QmAdAgentNativeAndroid::initAdConfig() {
    engine::Log::Info("ad_location_configs:" + QmCommon::getConfigStrValue("ad_location_configs", "no value"));
    readLocationConfigs();
    // The switches are read first, so a malformed entry throws before the automatic interstitial
    // is started.
    const int period = QmCommon::getConfigIntValue("interval_time_show_cp", -1);
    if (period > 0) startAutoInterstitial(static_cast<float>(period));
}

void QmAdAgentNativeAndroid::presentBanner(int location, bool refresh) {
    call("showBanner", {QmAdParame(location, refresh).ToJson().dump()});
}

void QmAdAgentNativeAndroid::removeBanner() { call("hideBanner", {std::string()}); }

void QmAdAgentNativeAndroid::presentIntersititial(const QmAdParame&) { call("showInterstitial"); }

void QmAdAgentNativeAndroid::presentIcon(const QmAdParame& param) {
    // The caller's record is const and may be shown again on a refresh, so a copy receives the
    // screen size current at this call.
    QmAdParame sent = param;
    sent.winSizeWidth = engine::Screen::width();
    sent.winSizeHeight = engine::Screen::height();
    sent.parent = nullptr;
    call("showNativeIcon", {sent.ToJson().dump()});
}

void QmAdAgentNativeAndroid::removeIcon() { call("hideNativeIcon"); }

}  // namespace services
