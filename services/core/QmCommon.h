#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "services/core/ConfigValue.h"
#include "services/core/QmCommonConfig.h"
#include "services/http/QmHttpRequest.h"

namespace engine {
class Component;
}

namespace services {

class QmAdManager;
class QmTool;
class QmUtils;

enum class QmLogType : int { Info = 0, Warn = 1, Error = 2 };

// The layer's shared state and what every part of it reads: the log gate, the remote
// configuration, the start-up events, the ad manager and the platform tool. QmUtils, the entry
// object, derives from it, so the game reaches all of this as QmUtils::...; the parts use it here
// and never include the entry object. Main thread only.
class QmCommon {
public:
    // Master switch of the layer (a build setting). Off: every operation returns its default, a
    // rewarded video succeeds at once, and the layer writes no log line.
    static bool openAd;
    static constexpr std::string_view version = "1.1.0";

    static engine::Handle<QmUtils> instance;
    // The same object as `instance`, as the component that runs the layer's requests and offers
    // the views it makes from its templates.
    static engine::Handle<engine::Component> entry;
    // Defined with its class in services/ads, which this folder does not include.
    static std::unique_ptr<QmAdManager> adManager;
    static std::unique_ptr<QmTool> qmTool;
    static std::optional<QmJson> configJsonData;
    static std::int64_t luanch_time;  // ms since 1970 UTC at the creation of the last QmUtils
    static bool commonIsInit;
    static std::optional<QmCommonConfig> config;
    static std::vector<std::function<void()>> serverInitEvents;
    static std::vector<std::function<void()>> privacyPanelCloseEvents;

    // ---- log, state and events ----
    // Info lines pass only with the log switch (or in the editor); uid and uuid values are masked.
    static void showLog(std::string_view message, QmLogType type = QmLogType::Info);
    static bool checkCommonIsInit();
    static void registerServerInitEvent(std::function<void()> callback);
    // The platform tool reports the server side ready: the layer is initialised.
    static void emitServerInit();
    static void registerPrivacyPanelCloseEvent(std::function<void()> callback);
    static void emitPrivacyEvent();

    // ---- remote configuration; a value of the wrong form throws QmConfigError ----
    static bool checkConfigHashKey(std::string_view key);
    static int getConfigIntValue(std::string_view key, int def);
    static float getConfigFloatValue(std::string_view key, float def);
    static bool getConfigBooleanValue(std::string_view key, bool def);
    static std::string getConfigStrValue(std::string_view key, std::string_view def);
    static QmJson getConfigJsonArryValue(std::string_view key);

    // ---- utilities ----
    static void exitGame();
    static void goMiniGame(std::string_view gameId);
    // Request routines on the services object; without one the request fails at once.
    static void sendGetRequest(std::string url, HttpRequestCallBack callback);
    static void sendPostRequest(std::string url, QmForm form, HttpRequestCallBack callback);
    static std::int64_t ConvertDateTimeToLong();
    static std::string agenerteUUID();

    // Wall clock in ms since 1970 UTC; tests put a clock of their own here.
    static std::function<std::int64_t()> clock;
};

}  // namespace services
