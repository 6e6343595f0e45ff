/*
 * Decides when banners, interstitials and icons appear and how often they are renewed, and leaves
 * the actual showing to the present and remove methods. readLocationConfigs fills a table of
 * switches by location, which the banner and interstitial calls consult first. Repeats run on
 * QmTimer intervals whose ids are kept in members, and an old interval is cleared before a new one
 * starts.
 */
#include "services/ads/AdAgent.h"

#include "services/ads/QmAdLocation.h"
#include "services/ads/QmAdManager.h"
#include "services/core/QmCommon.h"
#include "services/timer/QmTimer.h"

namespace services {

namespace {

constexpr int kForEver = -1;

const QmJson& Member(const QmJson& element, const char* key) {
    auto it = element.find(key);
    if (it == element.end()) {
        // A missing key is an error, not a silent default, and the message names it. Callers check
        // first that the element is an object.
        throw QmConfigError(std::string("configuration \"ad_location_configs\": an element has no \"") + key + "\"");
    }
    return *it;
}

}  // namespace

AdAgent::~AdAgent() {
    // The banner and icon callbacks hold this object's pointer, so their timers must stop before
    // it goes.
    Clear(refreshBannerTimer);
    Clear(refreshIconTimer);
    Clear(autoInterstitialTimer);
}

void AdAgent::Clear(int& timer) {
    if (timer != kNoTimer) QmTimer::ClearTimer(timer);
    // Resetting the caller's id makes a second Clear harmless.
    timer = kNoTimer;
}

QmAdConfig AdAgent::ConfigFor(int location) const {
    auto it = adConfigs.find(location);
    // An unlisted location gets a default-constructed configuration, not an error.
    return it == adConfigs.end() ? QmAdConfig{} : it->second;
}

void AdAgent::showBannerAd(const QmAdParame& param) {
    const QmAdConfig config = ConfigFor(param.location);
    QmCommon::showLog("当前位置服务器Banner的配置：" + config.ToString());
    if (!config.show_banner_ad) {
        QmCommon::showLog("当前位置不显示Banner！");
        // A disabled location also removes a banner left from an earlier one and stops its
        // refresh.
        hideBannerAd();
        return;
    }
    const int location = param.location;
    presentBanner(location, false);
    Clear(refreshBannerTimer);
    const int period = QmCommon::getConfigIntValue("banner_refresh_time", -1);
    QmCommon::showLog(texts_.bannerRefresh + std::to_string(period));
    // Zero, a negative value or a missing key means no refresh; 30 renews the banner every 30
    // seconds.
    if (period > 0) {
        refreshBannerTimer = QmTimer::SetInterval(
            static_cast<float>(period),
            [this, location, period] {
                QmCommon::showLog("定时" + std::to_string(period) + "秒刷新Banner！");
                presentBanner(location, true);
            },
            kForEver);
    }
}

void AdAgent::hideBannerAd() {
    Clear(refreshBannerTimer);
    removeBanner();
}

void AdAgent::showIntersititialAd(const QmAdParame& param) {
    const QmAdConfig config = ConfigFor(param.location);
    QmCommon::showLog("当前位置服务器插屏的配置：" + config.ToString());
    if (!config.show_intersitial_ad) {
        QmCommon::showLog("当前位置不显示插屏！");
        return;
    }
    presentIntersititial(param);
}

engine::GameObject* AdAgent::showNativeIcon(const QmAdParame& param) {
    presentIcon(param);
    Clear(refreshIconTimer);
    int period = QmCommon::getConfigIntValue("native_icon_refresh_time", kIconRefreshDefaultSeconds);
    QmCommon::showLog(texts_.iconRefresh + std::to_string(period));
    // The minimum itself is replaced as well, and the fallback is the default period, not the
    // minimum.
    if (period <= kIconRefreshMinSeconds) {
        QmCommon::showLog("悬浮ICON必须大于3秒，当前默认为15秒刷新");
        period = kIconRefreshDefaultSeconds;
    }
    refreshIconTimer = QmTimer::SetInterval(
        static_cast<float>(period),
        [this, param, period] {
            QmCommon::showLog("定时" + std::to_string(period) + "秒刷新ICON！");
            presentIcon(param);
        },
        kForEver);
    return nullptr;
}

void AdAgent::hideNativeIcon() {
    Clear(refreshIconTimer);
    removeIcon();
}

void AdAgent::readLocationConfigs() {
    adConfigs.clear();
    const QmJson configs = QmCommon::getConfigJsonArryValue("ad_location_configs");
    if (configs.is_null()) return;
    if (!configs.is_array()) throw QmConfigError("configuration \"ad_location_configs\" must be an array");
    for (const QmJson& element : configs) {
        if (!element.is_object())
            throw QmConfigError("configuration \"ad_location_configs\": an element is not an object");
        QmAdConfig config;
        config.show_banner_ad =
            ParseConfigBool("ad_location_configs.show_banner_ad", ConfigText(Member(element, "show_banner_ad")));
        config.show_intersitial_ad = ParseConfigBool("ad_location_configs.show_intersitial_ad",
                                                     ConfigText(Member(element, "show_intersitial_ad")));
        config.location = ParseConfigInt("ad_location_configs.location", ConfigText(Member(element, "location")));
        // emplace refuses a location already in the table, so a duplicate stops the reading
        // instead of one entry quietly winning.
        if (!adConfigs.emplace(config.location, config).second) {
            throw QmConfigError("configuration \"ad_location_configs\": location " + std::to_string(config.location) +
                                " is listed twice");
        }
    }
}

void AdAgent::startAutoInterstitial(float periodSeconds) {
    Clear(autoInterstitialTimer);
    autoInterstitialTimer = QmTimer::SetInterval(
        periodSeconds,
        [] {
            QmCommon::showLog("定时调用插屏广告！");
            // Looks the manager up at each firing, so the timer copes with a manager that has been
            // released or replaced.
            if (QmCommon::adManager) QmCommon::adManager->showIntersititialAd(QmAdLocation::kAutoInterstitial);
        },
        kForEver);
}

}  // namespace services
