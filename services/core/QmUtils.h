#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/core/ConfigValue.h"
#include "services/core/QmCommonConfig.h"
#include "services/http/QmHttpRequest.h"

namespace engine {
class GameObject;
}

namespace services {

class QmAdManager;
class QmTool;
struct QmAdParame;

enum class QmLogType : int { Info = 0, Warn = 1, Error = 2 };

// The services layer's entry object, on a start-up scene object that survives scene loads.
// Creating it loads and checks the configuration, makes the ad manager and the platform tool,
// and the layer is initialised once the tool reports the server side ready. Everything else is
// static: the game's screens call QmUtils::... and reach ads through QmUtils::adManager.
// Main thread only.
class QmUtils : public engine::Component {
public:
    // Master switch of the layer (a build setting). Off: every operation returns its default, a
    // rewarded video succeeds at once, and the layer writes no log line.
    static bool openAd;
    static constexpr std::string_view version = "1.1.0";

    static engine::Handle<QmUtils> instance;
    static std::unique_ptr<QmAdManager> adManager;
    static std::unique_ptr<QmTool> qmTool;
    static std::optional<QmJson> configJsonData;
    static std::int64_t luanch_time;  // ms since 1970 UTC at the creation of the last QmUtils
    static bool commonIsInit;
    static std::optional<QmCommonConfig> config;
    static std::vector<std::function<void()>> serverInitEvents;
    static std::vector<std::function<void()>> privacyPanelCloseEvents;

    // Where the configuration resource and the view templates are (scene data). An empty
    // template path means the view is not available.
    std::string configResource = "QmConfig/configs";
    std::string moreGamesWidgetTemplate;
    std::string privacyWidgetTemplate;
    std::string nativeBannerTemplate;
    std::string nativeIntersitialTemplate;
    std::string nativeIconTemplate;
    std::string privacyPanelTemplate;

    // ---- log, state and events ----
    // Info lines pass only with the log switch (or in the editor); uid and uuid values are masked.
    static void showLog(std::string_view message, QmLogType type = QmLogType::Info);
    static bool checkCommonIsInit();
    static void registerServerInitEvent(std::function<void()> callback);
    void emitServerInit();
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
    static void showMsg(std::string_view message);  // a toast for kToastSeconds
    static void Vibrate(std::int64_t milliseconds);
    static void exitGame();
    static void goMiniGame(std::string_view gameId);
    static void showQmRealNameAuthPanel();
    // The native side's rewarded-video outcome, by name.
    void rewardVideoAdCallBack(const std::string& result);
    // Request routines on the services object; without one the request fails at once.
    static void sendGetRequest(std::string url, HttpRequestCallBack callback);
    static void sendPostRequest(std::string url, QmForm form, HttpRequestCallBack callback);
    static std::int64_t ConvertDateTimeToLong();
    static std::string agenerteUUID();

    // ---- widgets and the privacy panel ----
    static bool isShowPrivacyWidget();
    static void showPrivacyWidget(const QmAdParame* param);
    static void hidePrivacyWidget();
    static bool isShowMoreGamesWidget();
    static void showMoreGamesWidget(const QmAdParame* param);
    static void hideMoreGamesWidget();
    // Places a view in its parent (param.parent, else "Canvas") by margins, in the parent's units.
    static void setNodeTransform(engine::GameObject& view, const QmAdParame& param);
    static void showPrivacyPanel(bool isPrivacyWidgetClick);

    // ---- development ad views (the development ad back-end shows them instead of real ads) ----
    engine::GameObject* createNativeBanner();
    void destroyBanner();
    engine::GameObject* createNativeIntersitial();
    // The interstitial's scale on a screen of that size: whole reference widths, at least 1.
    static float intersitialScale(int screenWidth, int screenHeight);
    engine::GameObject* createNativeIcon(const QmAdParame& param);
    void destroyNativeIcon();

    // Wall clock in ms since 1970 UTC; tests put a clock of their own here.
    static std::function<std::int64_t()> clock;

    static constexpr float kToastSeconds = 3;
    static constexpr float kViewReferenceLandscape = 1920;  // px: screen widths the views are drawn for
    static constexpr float kViewReferencePortrait = 1080;
    static constexpr float kIntersitialLandscapeFactor = 0.7f;

    static engine::Handle<engine::GameObject> privacyWidget;
    static engine::Handle<engine::GameObject> moreGamesWidget;
    static engine::Handle<engine::GameObject> privacyPanel;

    // Class-initial state; every new engine runs it.
    static void ResetStatics();

protected:
    void Awake() override;

private:
    std::optional<QmJson> loadConfig();

    engine::Handle<engine::GameObject> nativeBanner_;
    engine::Handle<engine::GameObject> nativeIntersitial_;
    engine::Handle<engine::GameObject> nativeIcon_;
};

}  // namespace services
