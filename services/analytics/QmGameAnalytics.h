#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsRecords.h"
#include "services/core/ConfigValue.h"

namespace services {

// Reports game events to the maker's analytics backend: level start, win and failure, named
// custom events and ad events (batched). On Android they go to the native component; in the
// development editor nowhere; elsewhere as form posts {"data": JSON} to the analytics address
// of the settings, and nothing at all without one. The login also fetches the remote
// configuration and the user id on that route. All static, main thread only.
class QmGameAnalytics {
public:
    using Callback = std::function<void(bool ok, const std::string& result)>;

    static constexpr std::string_view LOGIN_URL = "as/login/v2";
    static constexpr std::string_view EVENT_AD_URL = "ae/ad";
    static constexpr std::string_view EVENT_URL = "ae/event";
    static constexpr std::string_view EVENT_LEVEL_URL = "ae/glevel";
    static constexpr float kAdEventUploadSeconds = 10;
    static constexpr int kAppType = 3;
    static constexpr std::string_view kCountry = "CN";

    static std::deque<EventAdInfo> eventAdList;
    static bool isProcessQueue;  // a batch upload is in flight
    static int cur_level;

    static bool checkSwitch();
    static void showLog(std::string_view message);

    static void login(const Callback& callback);
    // A login answer as the server sent it: an accepted one of the expected shape stores the uid and
    // makes "app_data" the configuration; anything else changes nothing. Returns whether it was taken.
    static bool acceptLoginAnswer(const std::string& result);
    static void getDeviceInfo(QmJson& payload, const Callback& callback);
    // Appends the members every payload carries.
    static void getStaticParame(QmJson& payload);
    // Posts the payload to the analytics address + path; calls back (true, answer) or (false, error).
    static void connect(std::string_view path, const QmJson& payload, const Callback& callback);

    static void GameStart(int level, std::string_view gameName = {});
    static void GameWin(int level, std::string_view gameName = {});
    static void GameFail(int level, std::string_view gameName = {});
    static void showGameOverAd(std::string_view levelStatus, int level);

    static void EventWithName(std::string_view name);
    static void EventWithNameAndstringValue(std::string_view name, std::string_view value);
    static void EventWithNameAndIntValue(std::string_view name, float value);
    static void EventWithNameAndJsonValue(std::string_view name, const QmJson& value);

    static void EventAd(int adType, int adStatus);
    static void EventAdWithObj(int adType, int adStatus, const AdEventParameter& parameter);
    static void startEventAdTask();
    static void processEventAdQueue();

    // Class-initial state; every new engine runs it.
    static void ResetStatics();

private:
    static void reportLevel(std::string_view label, std::string_view status, int level, std::string_view gameName);
    static void postCustomEvent(std::string_view name, int valueType, const QmJson* value);
    static int eventAdTimer_;
};

}  // namespace services
