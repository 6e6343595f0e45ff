/*
 * Decides whether an ad request may go ahead and passes accepted ones to the back-end chosen at
 * construction. Requests check the openAd switch first, then initialisation, then the timing rules
 * that apply to their kind. With openAd off at construction no back-end exists, so the switch test
 * also protects the uses of adAgent. Rewarded-video answers do not go through the back-end; they
 * are posted to the native reward queue.
 */
#include "services/ads/QmAdManager.h"

#include "services/ads/NativeRewardVideo.h"
#include "services/ads/QmAdAgentDebug.h"
#include "services/ads/QmAdAgentNativeAndroid.h"
#include "services/core/PlatUtils.h"
#include "services/core/QmCommon.h"
#include "services/timer/QmTimer.h"

namespace services {

// The layer's ad manager lives with its class: the core that declares it does not know ads.
std::unique_ptr<QmAdManager> QmCommon::adManager;

namespace {

constexpr std::int64_t kMsPerSecond = 1000;

// Integer division drops the fraction, so 4999 ms counts as 4 seconds.
std::int64_t WholeSecondsSince(std::int64_t thenMs) {
    return (QmCommon::ConvertDateTimeToLong() - thenMs) / kMsPerSecond;
}

std::string Seconds(float value) { return ConfigText(QmJson(value)); }

}  // namespace

QmAdManager::QmAdManager() {
    if (!QmCommon::openAd) return;
    QmCommon::showLog("QmAdManager init!");
    if (PlatUtils::isAndroid)
        adAgent = std::make_unique<QmAdAgentNativeAndroid>();
    else
        adAgent = std::make_unique<QmAdAgentDebug>();
    adAgent->init();
}

void QmAdManager::showBannerAd(int location) {
    if (!QmCommon::openAd) return;
    // Logged before the checks, so this line also appears for requests that are then refused.
    QmCommon::showLog("展示Banner广告 #location=" + std::to_string(location));
    if (QmCommon::checkCommonIsInit() && checkShowAdTime()) adAgent->showBannerAd(QmAdParame(location, false));
}

void QmAdManager::hideBannerAd() {
    // Hiding skips the launch-time rule; only showing is held back by it.
    if (!QmCommon::openAd || !QmCommon::checkCommonIsInit()) return;
    QmCommon::showLog("隐藏Banner广告");
    adAgent->hideBannerAd();
}

void QmAdManager::showIntersititialAd(int location) {
    if (!QmCommon::openAd) return;
    QmCommon::showLog("展示插屏广告 #location=" + std::to_string(location));
    // checkInsertAdTime must stay last: passing it records the current time, so running it before
    // a check that then refuses would use up the interval without a request going ahead.
    if (!QmCommon::checkCommonIsInit() || !checkShowAdTime() || !checkInsertAdTime()) return;
    const QmAdParame param(location, false);
    const float delay = QmCommon::getConfigFloatValue("interstitial_delay_show_time", 0);
    if (delay > 0) {
        QmCommon::showLog("延迟：" + Seconds(delay) + "秒，展示插屏广告 #location=" + std::to_string(location));
        // The record is captured by value because the local is gone when the timer fires. The
        // manager is looked up again, not captured as this, since it may have been replaced or
        // destroyed during the delay. The timing rules are not checked a second time.
        QmTimer::SetTimeout(delay, [param] {
            if (QmCommon::adManager && QmCommon::adManager->adAgent)
                QmCommon::adManager->adAgent->showIntersititialAd(param);
        });
    } else {
        adAgent->showIntersititialAd(param);
    }
}

void QmAdManager::showIntersitialVideoAd() {
    if (!QmCommon::openAd) return;
    QmCommon::showLog("展示插屏视频广告");
    if (QmCommon::checkCommonIsInit() && checkShowAdTime()) adAgent->showIntersititialVideoAd();
}

void QmAdManager::showReardVideoAd(const RewardVideoCallBack* record) {
    if (!QmCommon::openAd) {
        // With ads switched off the reward is granted at once, so the player is not blocked by a
        // video that cannot be shown.
        if (record && !record->OwnerGone() && record->onSuccess) record->onSuccess();
        return;
    }
    QmCommon::showLog("展示激励视频广告");
    // Rewarded videos skip checkShowAdTime: they are available even within the first seconds after
    // launch.
    if (QmCommon::checkCommonIsInit()) {
        adAgent->showReardVideo(record);
    } else if (record && !record->OwnerGone() && record->onFail) {
        record->onFail(std::string(kRewardVideoNotReady));
    }
}

void QmAdManager::rewardVideoAdCallBack(const std::string& result) {
    // Parsed here only for the log. A malformed result is still posted, so that DeliverQueued can
    // fail the waiting request instead of leaving it unanswered.
    if (std::optional<NativeRewardVideo::Outcome> outcome = NativeRewardVideo::Parse(result)) {
        QmCommon::showLog("rewardVideoAdCallBack #code=" + std::to_string(outcome->code) + " #msg=" + outcome->msg);
    }
    // Checked, matched to the outstanding request and delivered by the native reward channel.
    NativeRewardVideo::PostRewardVideoAdCallBack(result);
}

engine::GameObject* QmAdManager::showNativeIconAd(const QmAdParame& param) {
    if (!QmCommon::openAd) return nullptr;
    QmCommon::showLog("展示原生悬浮ICON广告");
    // With isDebug set, the icon skips the initialisation, launch-time and configuration checks.
    // Otherwise native_icon_refresh_time doubles as the on switch: missing, zero or negative means
    // no icon.
    if (!PlatUtils::isDebug) {
        if (!QmCommon::checkCommonIsInit() || !checkShowAdTime()) return nullptr;
        if (QmCommon::getConfigIntValue("native_icon_refresh_time", -1) <= 0) {
            QmCommon::showLog("服务器未开启原生悬浮ICON");
            return nullptr;
        }
    }
    return adAgent->showNativeIcon(param);
}

void QmAdManager::hideNativeIcon() {
    if (!QmCommon::openAd || !QmCommon::checkCommonIsInit()) return;
    QmCommon::showLog("隐藏原生悬浮ICON广告");
    adAgent->hideNativeIcon();
}

void QmAdManager::showCustomAd(const QmAdParame& param) {
    if (!QmCommon::openAd || !QmCommon::checkCommonIsInit() || !checkShowAdTime()) return;
    QmCommon::showLog("显示原生模版广告: " + std::to_string(param.location));
    adAgent->showCustomAd(param);
}

void QmAdManager::hideCustomAd(int location) {
    if (!QmCommon::openAd || !QmCommon::checkCommonIsInit()) return;
    QmCommon::showLog("隐藏原生模版广告: " + std::to_string(location));
    adAgent->hideCustomAd(location);
}

void QmAdManager::initAdConfig() {
    // Tests the back-end itself rather than openAd, as it is null when the manager was built with
    // ads off.
    if (adAgent) adAgent->initAdConfig();
}

bool QmAdManager::checkShowAdTime() {
    if (!QmCommon::checkCommonIsInit()) return false;
    // With first_show_ad_time at 30, a request 29999 ms after launch gives 29 and is refused; at
    // 30000 ms it passes. An unset or negative value becomes a limit of 0.
    const std::int64_t elapsed = WholeSecondsSince(QmCommon::luanch_time);
    const float first = QmCommon::getConfigFloatValue("first_show_ad_time", 0);
    const float limit = first > 0 ? first : 0;
    QmCommon::showLog("验证当前广告显示时间：#showAdTime=" + Seconds(limit) + " #interval=" + std::to_string(elapsed));
    return limit <= static_cast<float>(elapsed);
}

bool QmAdManager::checkInsertAdTime() {
    if (!QmCommon::checkCommonIsInit()) return false;
    const float gap = QmCommon::getConfigFloatValue("interstitial_show_interval_time", 0);
    // Without a positive gap the limit is -1, so even 0 elapsed seconds passes. With a gap of 60,
    // an interstitial accepted 59999 ms ago gives 59 and refuses the next. The initial last time
    // of 0 makes the first elapsed value count from 1970, so an ordinary gap does not hold back
    // the first request.
    const float limit = gap > 0 ? gap : -1;
    const std::int64_t elapsed = WholeSecondsSince(_insertLastShowTime);
    QmCommon::showLog("验证当前插屏广告显示时间：#showAdTime=" + Seconds(limit) +
                      " #interval=" + std::to_string(elapsed));
    if (limit > static_cast<float>(elapsed)) return false;
    _insertLastShowTime = QmCommon::ConvertDateTimeToLong();
    return true;
}

}  // namespace services
