#include "services/ads/QmAdManager.h"

#include "services/ads/QmAdAgentDebug.h"
#include "services/ads/QmAdAgentNativeAndroid.h"
#include "services/bridge/NativeRewardVideo.h"
#include "services/core/PlatUtils.h"
#include "services/core/QmUtils.h"
#include "services/timer/QmTimer.h"

namespace services {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;

std::int64_t WholeSecondsSince(std::int64_t thenMs) {
    return (QmUtils::ConvertDateTimeToLong() - thenMs) / kMsPerSecond;
}

std::string Seconds(float value) { return ConfigText(QmJson(value)); }

}  // namespace

QmAdManager::QmAdManager() {
    if (!QmUtils::openAd) return;
    QmUtils::showLog("QmAdManager init!");
    if (PlatUtils::isAndroid)
        adAgent = std::make_unique<QmAdAgentNativeAndroid>();
    else
        adAgent = std::make_unique<QmAdAgentDebug>();
    adAgent->init();
}

void QmAdManager::showBannerAd(int location) {
    if (!QmUtils::openAd) return;
    QmUtils::showLog("展示Banner广告 #location=" + std::to_string(location));
    if (QmUtils::checkCommonIsInit() && checkShowAdTime()) adAgent->showBannerAd(QmAdParame(location, false));
}

void QmAdManager::hideBannerAd() {
    if (!QmUtils::openAd || !QmUtils::checkCommonIsInit()) return;
    QmUtils::showLog("隐藏Banner广告");
    adAgent->hideBannerAd();
}

void QmAdManager::showIntersititialAd(int location) {
    if (!QmUtils::openAd) return;
    QmUtils::showLog("展示插屏广告 #location=" + std::to_string(location));
    if (!QmUtils::checkCommonIsInit() || !checkShowAdTime() || !checkInsertAdTime()) return;
    const QmAdParame param(location, false);
    const float delay = QmUtils::getConfigFloatValue("interstitial_delay_show_time", 0);
    if (delay > 0) {
        QmUtils::showLog("延迟：" + Seconds(delay) + "秒，展示插屏广告 #location=" + std::to_string(location));
        QmTimer::SetTimeout(delay, [param] {
            if (QmUtils::adManager && QmUtils::adManager->adAgent)
                QmUtils::adManager->adAgent->showIntersititialAd(param);
        });
    } else {
        adAgent->showIntersititialAd(param);
    }
}

void QmAdManager::showIntersitialVideoAd() {
    if (!QmUtils::openAd) return;
    QmUtils::showLog("展示插屏视频广告");
    if (QmUtils::checkCommonIsInit() && checkShowAdTime()) adAgent->showIntersititialVideoAd();
}

void QmAdManager::showReardVideoAd(const RewardVideoCallBack* record) {
    if (!QmUtils::openAd) {
        if (record && !record->OwnerGone() && record->onSuccess) record->onSuccess();
        return;
    }
    QmUtils::showLog("展示激励视频广告");
    if (QmUtils::checkCommonIsInit()) {
        adAgent->showReardVideo(record);
    } else if (record && !record->OwnerGone() && record->onFail) {
        record->onFail(std::string(kRewardVideoNotReady));
    }
}

void QmAdManager::rewardVideoAdCallBack(const std::string& result) {
    if (std::optional<NativeRewardVideo::Outcome> outcome = NativeRewardVideo::Parse(result)) {
        QmUtils::showLog("rewardVideoAdCallBack #code=" + std::to_string(outcome->code) + " #msg=" + outcome->msg);
    }
    // Checked, matched to the outstanding request and delivered by the native reward channel.
    NativeRewardVideo::PostRewardVideoAdCallBack(result);
}

engine::GameObject* QmAdManager::showNativeIconAd(const QmAdParame& param) {
    if (!QmUtils::openAd) return nullptr;
    QmUtils::showLog("展示原生悬浮ICON广告");
    if (!PlatUtils::isDebug) {
        if (!QmUtils::checkCommonIsInit() || !checkShowAdTime()) return nullptr;
        if (QmUtils::getConfigIntValue("native_icon_refresh_time", -1) <= 0) {
            QmUtils::showLog("服务器未开启原生悬浮ICON");
            return nullptr;
        }
    }
    return adAgent->showNativeIcon(param);
}

void QmAdManager::hideNativeIcon() {
    if (!QmUtils::openAd || !QmUtils::checkCommonIsInit()) return;
    QmUtils::showLog("隐藏原生悬浮ICON广告");
    adAgent->hideNativeIcon();
}

void QmAdManager::showCustomAd(const QmAdParame& param) {
    if (!QmUtils::openAd || !QmUtils::checkCommonIsInit() || !checkShowAdTime()) return;
    QmUtils::showLog("显示原生模版广告: " + std::to_string(param.location));
    adAgent->showCustomAd(param);
}

void QmAdManager::hideCustomAd(int location) {
    if (!QmUtils::openAd || !QmUtils::checkCommonIsInit()) return;
    QmUtils::showLog("隐藏原生模版广告: " + std::to_string(location));
    adAgent->hideCustomAd(location);
}

void QmAdManager::initAdConfig() {
    if (adAgent) adAgent->initAdConfig();
}

bool QmAdManager::checkShowAdTime() {
    if (!QmUtils::checkCommonIsInit()) return false;
    const std::int64_t elapsed = WholeSecondsSince(QmUtils::luanch_time);
    const float first = QmUtils::getConfigFloatValue("first_show_ad_time", 0);
    const float limit = first > 0 ? first : 0;
    QmUtils::showLog("验证当前广告显示时间：#showAdTime=" + Seconds(limit) + " #interval=" + std::to_string(elapsed));
    return limit <= static_cast<float>(elapsed);
}

bool QmAdManager::checkInsertAdTime() {
    if (!QmUtils::checkCommonIsInit()) return false;
    const float gap = QmUtils::getConfigFloatValue("interstitial_show_interval_time", 0);
    const float limit = gap > 0 ? gap : -1;
    const std::int64_t elapsed = WholeSecondsSince(_insertLastShowTime);
    QmUtils::showLog("验证当前插屏广告显示时间：#showAdTime=" + Seconds(limit) +
                     " #interval=" + std::to_string(elapsed));
    if (limit > static_cast<float>(elapsed)) return false;
    _insertLastShowTime = QmUtils::ConvertDateTimeToLong();
    return true;
}

}  // namespace services
