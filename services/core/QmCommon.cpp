/*
 * Keeps the services layer's shared state in static members and gives the other parts one gate for
 * logging, one way to read remote configuration and two queues of callbacks that wait for start-up
 * or for the privacy panel. The typed getters share one path: the master switch, the key lookup,
 * then conversion of the value and a log line. A queued callback runs when the matching emit
 * method is called, while a late registration runs at once. Requests run as coroutines on the
 * entry component, so that must be set first.
 */
#include "services/core/QmCommon.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "services/core/PlatUtils.h"
#include "services/core/QmTool.h"
#include "services/http/LogRedaction.h"
#include "services/settings/ServiceSettings.h"
#include "services/storage/QMLocalStorage.h"

namespace services {

bool QmCommon::openAd = true;
engine::Handle<QmUtils> QmCommon::instance;
engine::Handle<engine::Component> QmCommon::entry;
std::unique_ptr<QmTool> QmCommon::qmTool;
std::optional<QmJson> QmCommon::configJsonData;
std::int64_t QmCommon::luanch_time = 0;
bool QmCommon::commonIsInit = false;
std::optional<QmCommonConfig> QmCommon::config;
std::vector<std::function<void()>> QmCommon::serverInitEvents;
std::vector<std::function<void()>> QmCommon::privacyPanelCloseEvents;
std::function<std::int64_t()> QmCommon::clock;

namespace {

// Runs callbacks that waited for an event; the list is taken first, so a callback may register again.
void RunAll(std::vector<std::function<void()>>& waiting) {
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(waiting);
    for (auto& callback : callbacks) {
        if (callback) callback();
    }
}

void LogConfigHit(std::string_view key, const std::string& value) {
    QmCommon::showLog("服务器包含字段: " + std::string(key) + "，返回值: " + value);
}

void LogConfigMiss(std::string_view key) { QmCommon::showLog("配置中没有" + std::string(key) + "参数！"); }

const QmJson* Lookup(std::string_view key) {
    // The check comes first because configJsonData may be empty and the found element must exist.
    // The pointer refers into configJsonData, so use it before that object is replaced.
    if (!QmCommon::checkConfigHashKey(key)) return nullptr;
    return &QmCommon::configJsonData->find(std::string(key)).value();
}

}  // namespace

// ---- log, state and events ----

void QmCommon::showLog(std::string_view message, QmLogType type) {
    if (!openAd) return;
    // Error lines need only the master switch; the other types also need the editor or the
    // directShowLog setting.
    if (type != QmLogType::Error && !PlatUtils::isDebug && !ServiceSettings::Current().directShowLog) return;
    std::string line = "[QmCommon]:" + RedactForLog(message);
    if (type == QmLogType::Info)
        engine::Log::Info(std::move(line));
    else
        engine::Log::Error(std::move(line));
}

bool QmCommon::checkCommonIsInit() {
    if (!commonIsInit) showLog("组件未初始化成功！");
    return commonIsInit;
}

void QmCommon::registerServerInitEvent(std::function<void()> callback) {
    // With the layer on there are three outcomes: without a tool the callback is dropped, before
    // initialisation it is queued, and afterwards it runs at once. With the layer off it runs at
    // once too.
    if (openAd && !qmTool) {
        showLog("组件未完成基础初始化，不执行回调监听");
        return;
    }
    if (openAd && !commonIsInit) {
        serverInitEvents.push_back(std::move(callback));
        return;
    }
    if (callback) callback();
}

void QmCommon::emitServerInit() {
    showLog("组件初始化成功！");
    // The flag is raised before the queue runs, so a callback that registers another one has it
    // run at once instead of left waiting in the queue.
    commonIsInit = true;
    RunAll(serverInitEvents);
}

void QmCommon::registerPrivacyPanelCloseEvent(std::function<void()> callback) {
    const int accepted = QMLocalStorage::getIntItem(QMLocalStorage::ST_KEY_PRIVACY_PANEL, -1);
    showLog("[registerPrivacyPanelCloseEvent] #privacyIsOk=" + std::to_string(accepted));
    // A stored value of 1 runs the callback now, while 0 or the fallback of -1 makes it wait for
    // emitPrivacyEvent.
    if (accepted <= 0)
        privacyPanelCloseEvents.push_back(std::move(callback));
    else if (callback)
        callback();
}

void QmCommon::emitPrivacyEvent() {
    showLog("隐私弹窗关闭！ ");
    RunAll(privacyPanelCloseEvents);
}

// ---- remote configuration ----

bool QmCommon::checkConfigHashKey(std::string_view key) {
    return configJsonData && configJsonData->is_object() && configJsonData->contains(std::string(key));
}

int QmCommon::getConfigIntValue(std::string_view key, int def) {
    if (!openAd) return def;
    const QmJson* value = Lookup(key);
    if (!value) {
        LogConfigMiss(key);
        return def;
    }
    // Conversion comes before the hit line, so a value that throws is not logged as a hit. The
    // default covers a missing key, not a malformed value.
    const int parsed = ParseConfigInt(key, ConfigText(*value));
    LogConfigHit(key, std::to_string(parsed));
    return parsed;
}

float QmCommon::getConfigFloatValue(std::string_view key, float def) {
    if (!openAd) return def;
    const QmJson* value = Lookup(key);
    if (!value) {
        LogConfigMiss(key);
        return def;
    }
    const float parsed = ParseConfigFloat(key, ConfigText(*value));
    LogConfigHit(key, ConfigText(QmJson(parsed)));
    return parsed;
}

bool QmCommon::getConfigBooleanValue(std::string_view key, bool def) {
    if (!openAd) return def;
    const QmJson* value = Lookup(key);
    if (!value) {
        LogConfigMiss(key);
        return def;
    }
    const bool parsed = ParseConfigBool(key, ConfigText(*value));
    LogConfigHit(key, parsed ? "True" : "False");
    return parsed;
}

std::string QmCommon::getConfigStrValue(std::string_view key, std::string_view def) {
    if (!openAd) return std::string(def);
    const QmJson* value = Lookup(key);
    if (!value) {
        showLog("服务器不包含字段: " + std::string(key) + "，返回本地默认值: " + std::string(def));
        return std::string(def);
    }
    std::string text = ConfigText(*value);
    LogConfigHit(key, text);
    return text;
}

QmJson QmCommon::getConfigJsonArryValue(std::string_view key) {
    if (!openAd) return QmJson();
    const QmJson* value = Lookup(key);
    if (!value) {
        LogConfigMiss(key);
        return QmJson();
    }
    LogConfigHit(key, ConfigText(*value));
    return *value;
}

// ---- utilities ----

void QmCommon::exitGame() {
    if (openAd && qmTool) qmTool->exitGame();
}

void QmCommon::goMiniGame(std::string_view gameId) { showLog("跳转到小游戏 #gameId：" + std::string(gameId)); }

void QmCommon::sendGetRequest(std::string url, HttpRequestCallBack callback) {
    // Without the host component nothing can drive the coroutine, so onFail, if set, is called
    // before this method returns.
    if (engine::Component* host = entry.Get()) {
        host->StartCoroutine(QmHttpRequest::GetRequest(std::move(url), std::move(callback)));
    } else if (callback.onFail) {
        callback.onFail("services layer not started");
    }
}

void QmCommon::sendPostRequest(std::string url, QmForm form, HttpRequestCallBack callback) {
    if (engine::Component* host = entry.Get()) {
        host->StartCoroutine(QmHttpRequest::PostRequest(std::move(url), std::move(form), std::move(callback)));
    } else if (callback.onFail) {
        callback.onFail("services layer not started");
    }
}

std::int64_t QmCommon::ConvertDateTimeToLong() {
    if (clock) return clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string QmCommon::agenerteUUID() {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high = generator(), low = generator();
    // Bits 12 to 15 become 4: a last group of F123 turns into 4123.
    high = (high & ~0xF000ull) | 0x4000ull;                       // version 4
    // The top two bits become 10, so this half starts with 8, 9, a or b; a leading f becomes b.
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    // Room for 32 hex digits without hyphens, plus the terminating zero.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}

}  // namespace services
