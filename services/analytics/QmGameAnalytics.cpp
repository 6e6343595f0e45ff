/*
 * Sends level, custom and ad events to the analytics backend and shows the ad that follows a
 * finished level. Level and custom events leave at once, through the Android bridge or as a form
 * post, after checkSwitch has allowed them. Ad events collect in eventAdList instead, and a
 * repeating timer posts them as one batch. That timer starts when a login answer is accepted,
 * which also stores the uid that getStaticParame puts into later payloads. The queue, its
 * in-flight flag and the timer id are shared static state, cleared together by ResetStatics.
 */
#include "services/analytics/QmGameAnalytics.h"

#include <limits>

#include "engine/core/BoundedJson.h"
#include "engine/core/StaticResets.h"
#include "services/ads/QmAdLocation.h"
#include "services/ads/QmAdManager.h"
#include "services/bridge/AndroidJavaClassHelper.h"
#include "services/core/PlatUtils.h"
#include "services/core/QmCommon.h"
#include "services/core/QmTool.h"
#include "services/settings/ServiceSettings.h"
#include "services/storage/QMLocalStorage.h"
#include "services/timer/QmTimer.h"

namespace services {

std::deque<EventAdInfo> QmGameAnalytics::eventAdList;
bool QmGameAnalytics::isProcessQueue = false;
int QmGameAnalytics::cur_level = 0;
// -1 means that no timer has been started.
int QmGameAnalytics::eventAdTimer_ = -1;

namespace {
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&QmGameAnalytics::ResetStatics);
}  // namespace

namespace {

constexpr int kCustomEventType = 2;
constexpr int kAcceptedCode = 0;
constexpr int kForEver = -1;
// "event_value_type" by the kind of value
constexpr int kValueNone = 0, kValueNumber = 1, kValueText = 2, kValueJson = 3;

// Invalid UTF-8 in a text is replaced rather than failing the whole payload.
std::string Text(const QmJson& json) { return json.dump(-1, ' ', false, QmJson::error_handler_t::replace); }

const std::string& BaseUrl() { return ServiceSettings::Current().analyticsBaseUrl; }

// Joins address and path with exactly one added slash where the address lacks it: "base" and
// "ae/ad" give "base/ae/ad". An empty address yields the path alone, so callers test BaseUrl()
// first.
std::string Url(std::string_view path) {
    std::string url = BaseUrl();
    if (!url.empty() && url.back() != '/') url += '/';
    return url + std::string(path);
}

// The answer's "code", or nothing when the answer is not an object with an integer code.
std::optional<long long> AnswerCode(const QmJson& answer) {
    if (!answer.is_object()) return std::nullopt;
    auto code = answer.find("code");
    if (code == answer.end() || !code->is_number_integer()) return std::nullopt;
    return code->get<long long>();
}

// The user id of an accepted login answer of the expected shape.
std::optional<int> LoginUid(const QmJson& answer) {
    // An empty optional never equals 0, so an answer without a usable code is refused here too.
    if (AnswerCode(answer) != kAcceptedCode) return std::nullopt;
    auto data = answer.find("data");
    if (data == answer.end() || !data->is_object()) return std::nullopt;
    auto uid = data->find("uid");
    if (uid == data->end() || !uid->is_number_integer()) return std::nullopt;
    // Signed and unsigned numbers are compared separately, because a huge unsigned value read as
    // long long could turn negative and slip under the limit. For example, 3000000000 is above
    // 2147483647 and is refused instead of being narrowed to a wrong id.
    if (uid->is_number_unsigned()
            ? uid->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())
            : uid->get<long long>() < std::numeric_limits<int>::min() ||
                  uid->get<long long>() > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    auto appData = answer.find("app_data");
    // "app_data" may be absent, but if present it must be an object. Checking it before the uid is
    // returned means a malformed answer is refused before anything is stored.
    if (appData != answer.end() && !appData->is_object()) return std::nullopt;
    return uid->get<int>();
}

void LogLevelEvent(std::string_view label, int level, std::string_view gameName) {
    if (gameName.empty()) {
        QmCommon::showLog(std::string(label) + " #level=" + std::to_string(level));
    } else {
        QmCommon::showLog(std::string(label) + " 游戏名: " + std::string(gameName) + ", 关卡数：" +
                          std::to_string(level));
    }
}

// Common last step of the three level events. It applies checkSwitch itself, so callers may log
// and show ads even when nothing is reported.
void SendLevel(std::string_view status, int level, std::string_view gameName) {
    if (!QmGameAnalytics::checkSwitch()) return;
    if (PlatUtils::isAndroid) {
        std::vector<NativeValue> args = {level, std::string(status)};
        // The native method gets a third argument only when there is a game name; otherwise it is
        // called with two.
        if (!gameName.empty()) args.emplace_back(std::string(gameName));
        AndroidJavaClassHelper::CallStatic("eventLevel", args);
        return;
    }
    QmJson payload = EventLevelInfo(std::string(status), level).toJsonData();
    QmGameAnalytics::getStaticParame(payload);
    QmGameAnalytics::connect(QmGameAnalytics::EVENT_LEVEL_URL, payload, [](bool ok, const std::string& result) {
        QmGameAnalytics::showLog((ok ? "上报关卡事件成功:" : "上报关卡事件失败:") + result);
    });
}

}  // namespace

bool QmGameAnalytics::acceptLoginAnswer(const std::string& result) {
    // Text that does not parse and an answer of the wrong shape both end as an empty uid, so one
    // test covers every refusal.
    const std::optional<QmJson> parsed = engine::TryParseJson<QmJson>(result);
    const std::optional<int> uid = parsed ? LoginUid(*parsed) : std::nullopt;
    if (!uid) {
        showLog("登录未被接受，或应答格式不对：不保存任何内容");
        return false;
    }
    showLog("登录成功! >>result:" + result + " #uid=" + std::to_string(*uid));
    // The uid is stored before the upload timer starts, since getStaticParame reads it back from
    // storage for each batch.
    QMLocalStorage::setIntItem(QMLocalStorage::ST_KEY_UID, *uid);
    // Without "app_data" the configuration already in place stays as it is.
    if (auto appData = parsed->find("app_data"); appData != parsed->end()) QmCommon::configJsonData = *appData;
    startEventAdTask();
    return true;
}

// Decides whether an event may be reported at all. Android passes before the app id and address
// are examined, because those two are needed by the form posts and not by the bridge calls.
bool QmGameAnalytics::checkSwitch() {
    if (!QmCommon::openAd) return false;
    if (PlatUtils::isDebug) {
        showLog("测试模式下，不进行服务器上报！");
        return false;
    }
    if (PlatUtils::isAndroid) return true;
    if (!QmCommon::config || QmCommon::config->otherConfig.pn_app_id.empty()) {
        showLog("pn_app_id 未配置，不进行上报！");
        return false;
    }
    if (BaseUrl().empty()) {
        showLog("统计服务地址未配置，不进行上报！");
        return false;
    }
    return true;
}

void QmGameAnalytics::showLog(std::string_view message) {
    QmCommon::showLog("[PnAnalytics] --- " + std::string(message), QmLogType::Info);
}

void QmGameAnalytics::login(const Callback& callback) {
    if (!QmCommon::openAd) return;
    showLog("调用登录接口");
    // In debug mode the login succeeds at once with an empty result. No request is made, so
    // neither the uid nor the configuration changes and the upload timer is not started.
    if (PlatUtils::isDebug) {
        if (callback) callback(true, "");
        return;
    }
    if (BaseUrl().empty()) {
        showLog("统计服务地址未配置，不登录！");
        if (callback) callback(false, "analytics address not configured");
        return;
    }
    QmJson payload = QmJson::object();
    getStaticParame(payload);
    getDeviceInfo(payload, [callback, payload](bool ok, const std::string& message) {
        if (!ok) {
            showLog(message);
            return;
        }
        showLog("获取设备信息完成！");
        connect(LOGIN_URL, payload, [callback](bool sent, const std::string& result) {
            if (!sent) {
                showLog("登录失败!");
                if (callback) callback(false, result);
                return;
            }
            // The true passed on below means that an answer arrived. It does not tell whether
            // acceptLoginAnswer took it, so a caller that needs to know must look at the result
            // text.
            acceptLoginAnswer(result);
            if (callback) callback(true, result);
        });
    });
}

void QmGameAnalytics::getDeviceInfo(QmJson& payload, const Callback& callback) {
    constexpr std::string_view kFailed = "获取设备信息失败";
    if (!QmCommon::qmTool) {
        if (callback) callback(false, std::string(kFailed));
        return;
    }
    // The tool receives the caller's payload by reference. Its own failure text is replaced by the
    // fixed message, while a success message passes through unchanged.
    QmCommon::qmTool->getDeviceInfo(payload, [callback, kFailed](bool ok, const std::string& message) {
        if (callback) callback(ok, ok ? message : std::string(kFailed));
    });
}

// Assigns by key, so a member of the same name already in the payload is overwritten. Without a
// configuration the app id is sent as empty text.
void QmGameAnalytics::getStaticParame(QmJson& payload) {
    payload["app_id"] = QmCommon::config ? QmCommon::config->otherConfig.pn_app_id : std::string();
    payload["sdk_version"] = std::string(QmCommon::version);
    payload["app_type"] = kAppType;
    payload["country"] = std::string(kCountry);
    std::string uuid = QMLocalStorage::getStringItem(QMLocalStorage::ST_KEY_UUID, "");
    payload["uuid"] = uuid.empty() ? QmCommon::agenerteUUID() : uuid;
    // -1 is sent as long as no login has stored a uid.
    payload["uid"] = QMLocalStorage::getIntItem(QMLocalStorage::ST_KEY_UID, -1);
    payload["is_aes"] = false;
}

// The whole payload travels as JSON text in the single form field "data". An empty callback is
// allowed; the outcome is then dropped.
void QmGameAnalytics::connect(std::string_view path, const QmJson& payload, const Callback& callback) {
    QmCommon::sendPostRequest(Url(path), {{"data", Text(payload)}},
                              {[callback](const std::string& body) {
                                   if (callback) callback(true, body);
                               },
                               [callback](const std::string& error) {
                                   if (callback) callback(false, error);
                               }});
}

// ---- level events ----

void QmGameAnalytics::GameStart(int level, std::string_view gameName) {
    if (!QmCommon::openAd) return;
    // Set before checkSwitch is consulted, so the current level is tracked even when reporting is
    // off; only openAd being false prevents it.
    cur_level = level;
    LogLevelEvent("GameStart", level, gameName);
    SendLevel("start", level, gameName);
}

void QmGameAnalytics::GameWin(int level, std::string_view gameName) {
    if (!QmCommon::openAd) return;
    LogLevelEvent("GameWin", level, gameName);
    // The ad is requested before the report and does not depend on it: in debug mode it is still
    // requested although SendLevel then returns early.
    showGameOverAd("complete", level);
    SendLevel("complete", level, gameName);
}

void QmGameAnalytics::GameFail(int level, std::string_view gameName) {
    if (!QmCommon::openAd) return;
    LogLevelEvent("GameFail", level, gameName);
    showGameOverAd("fail", level);
    SendLevel("fail", level, gameName);
}

void QmGameAnalytics::showGameOverAd(std::string_view levelStatus, int level) {
    if (!QmCommon::openAd || !QmCommon::adManager) return;
    const int interval = QmCommon::getConfigIntValue("auto_video_interval", -1);
    const std::string showType = QmCommon::getConfigStrValue("auto_video_show_type", "all");
    const std::string videoType = QmCommon::getConfigStrValue("auto_video_type", "full_video");
    const bool statusAllowed = showType == "all" || (showType == "success" && levelStatus == "complete") ||
                               (showType == "fail" && levelStatus == "fail");
    // With an interval of 3, levels 3, 6 and 9 get a video if the status is allowed; level 4 falls
    // through to the plain interstitial. The default of -1 turns videos off, and testing interval
    // > 0 first also prevents a division by zero.
    if (interval > 0 && level % interval == 0 && statusAllowed) {
        if (videoType == "reward_video") {
            showLog("结算显示激励视频广告！");
            // Only the exact text "reward_video" leads here; any other configured type shows the
            // full-screen video.
            QmCommon::adManager->showReardVideoAd(nullptr);
        } else {
            showLog("结算显示插屏视频广告！");
            QmCommon::adManager->showIntersitialVideoAd();
        }
        return;
    }
    showLog("结算显示插屏广告！");
    QmCommon::adManager->showIntersititialAd(QmAdLocation::Over);
}

// ---- custom events ----

void QmGameAnalytics::postCustomEvent(std::string_view name, int valueType, const QmJson* value) {
    // A null value leaves "event_value" out, while "event_value_type" is written in either case,
    // so the receiver can tell the kinds apart.
    QmJson payload = QmJson::object();
    payload["event_key"] = std::string(name);
    payload["event_type"] = kCustomEventType;
    if (value) payload["event_value"] = *value;
    payload["event_value_type"] = valueType;
    getStaticParame(payload);
    connect(EVENT_URL, payload, [](bool ok, const std::string& result) {
        showLog((ok ? "上报自定义事件成功:" : "上报自定义事件失败:") + result);
    });
}

void QmGameAnalytics::EventWithName(std::string_view name) {
    if (!QmCommon::openAd) return;
    // Logged before checkSwitch, so the name shows up even when reporting is refused. The variants
    // with a value log only after the check.
    QmCommon::showLog("上报自定义事件:" + std::string(name));
    if (!checkSwitch()) return;
    if (PlatUtils::isAndroid)
        AndroidJavaClassHelper::CallStatic("eventWithName", {std::string(name)});
    else
        postCustomEvent(name, kValueNone, nullptr);
}

void QmGameAnalytics::EventWithNameAndstringValue(std::string_view name, std::string_view value) {
    if (!checkSwitch()) return;
    QmCommon::showLog("上报带字符串参数自定义事件:#name=" + std::string(name) + " #value=" + std::string(value));
    if (PlatUtils::isAndroid) {
        AndroidJavaClassHelper::CallStatic("eventWithNameAndstringValue", {std::string(name), std::string(value)});
    } else {
        const QmJson text = std::string(value);
        postCustomEvent(name, kValueText, &text);
    }
}

void QmGameAnalytics::EventWithNameAndIntValue(std::string_view name, float value) {
    if (!checkSwitch()) return;
    QmCommon::showLog("上报带数字参数自定义事件:#name=" + std::string(name) + " #value=" + ConfigText(QmJson(value)));
    if (PlatUtils::isAndroid) {
        AndroidJavaClassHelper::CallStatic("eventWithNameAndIntValue", {std::string(name), value});
    } else {
        // The float is widened to double when it becomes JSON, so 0.1f is sent as about
        // 0.10000000149 and not as 0.1.
        const QmJson number = value;
        postCustomEvent(name, kValueNumber, &number);
    }
}

void QmGameAnalytics::EventWithNameAndJsonValue(std::string_view name, const QmJson& value) {
    if (!checkSwitch()) return;
    QmCommon::showLog("上报带JSON对象参数自定义事件:#name=" + std::string(name) + " #value=" + ConfigText(value));
    // The value is sent as text and not as a nested object: {"a":1} becomes a string, whose quotes
    // are escaped again when the payload is serialized. The log line above shows only a
    // placeholder for objects and arrays.
    const std::string text = Text(value);
    if (PlatUtils::isAndroid) {
        AndroidJavaClassHelper::CallStatic("eventWithNameAndJsonValue", {std::string(name), text});
    } else {
        const QmJson asText = text;
        postCustomEvent(name, kValueJson, &asText);
    }
}

// ---- ad events ----

void QmGameAnalytics::EventAd(int adType, int adStatus) {
    if (!QmCommon::openAd || !checkSwitch()) return;
    // Nothing is sent here. Events recorded before an accepted login wait in the queue until the
    // timer runs.
    eventAdList.emplace_back(adType, adStatus);
}

void QmGameAnalytics::EventAdWithObj(int adType, int adStatus, const AdEventParameter& parameter) {
    if (!QmCommon::openAd || !checkSwitch()) return;
    eventAdList.emplace_back(adType, adStatus, parameter);
}

void QmGameAnalytics::startEventAdTask() {
    // One upload timer however often the login succeeds.
    if (QmTimer::GetTimer(eventAdTimer_)) return;
    // Reached also when the stored id no longer belongs to a timer, so a later login can start the
    // uploads again.
    eventAdTimer_ = QmTimer::SetInterval(kAdEventUploadSeconds, processEventAdQueue, kForEver);
}

void QmGameAnalytics::processEventAdQueue() {
    showLog("处理广告事件队列：#length=" + std::to_string(eventAdList.size()) +
            " #isProcessQueue=" + (isProcessQueue ? "True" : "False"));
    // Only one batch may be in flight. A second one would start from the same front of the queue
    // and send the same events twice.
    if (isProcessQueue || eventAdList.empty()) return;
    isProcessQueue = true;
    // The count is fixed now because new events may join the back while the request runs. If 5 are
    // sent and 2 arrive meanwhile, erasing the first 5 leaves those 2 for the next batch.
    const size_t sent = eventAdList.size();
    QmJson payload = QmJson::object();
    getStaticParame(payload);
    QmJson events = QmJson::array();
    for (size_t i = 0; i < sent; ++i) events.push_back(eventAdList[i].toJsonData());
    // The array is embedded as text, so "ad_data" is a JSON string inside the payload.
    payload["ad_data"] = Text(events);
    connect(EVENT_AD_URL, payload, [sent](bool ok, const std::string& result) {
        const std::optional<QmJson> answer = ok ? engine::TryParseJson<QmJson>(result) : std::nullopt;
        // Events leave the queue only after an answer with code 0. After any other outcome they
        // stay at the front and are sent again on a later tick.
        if (answer && AnswerCode(*answer) == kAcceptedCode) {
            // The minimum keeps the range valid if the list has become shorter since sending, as
            // after ResetStatics.
            eventAdList.erase(eventAdList.begin(),
                              eventAdList.begin() + static_cast<long>(std::min(sent, eventAdList.size())));
            showLog("上报广告事件队列成功!");
        } else {
            showLog("上报广告事件队列失败！");
        }
        // Cleared on success and failure alike; left set, it would make every later tick return
        // early.
        isProcessQueue = false;
    });
}

void QmGameAnalytics::ResetStatics() {
    eventAdList.clear();
    isProcessQueue = false;
    cur_level = 0;
    // The timer is cancelled before its id is overwritten, since the id is the only handle to it.
    if (eventAdTimer_ != -1) QmTimer::ClearTimer(eventAdTimer_);
    eventAdTimer_ = -1;
}

}  // namespace services
