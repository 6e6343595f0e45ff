#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/ads/DevelopmentAdViews.h"
#include "services/core/QmCommon.h"

namespace engine {
class GameObject;
}

namespace services {

struct QmAdParame;

// The services layer's entry object, on a start-up scene object that survives scene loads.
// Creating it loads and checks the configuration, makes the ad manager and the platform tool,
// and the layer is initialised once the tool reports the server side ready. Everything else is
// static: the game's screens call QmUtils::... (the shared part is QmCommon's) and reach ads
// through QmUtils::adManager. Main thread only.
class QmUtils : public engine::Component, public QmCommon, public DevelopmentAdViews {
public:
    // Where the configuration resource and the view templates are (scene data). An empty
    // template path means the view is not available.
    std::string configResource = "QmConfig/configs";
    std::string moreGamesWidgetTemplate;
    std::string privacyWidgetTemplate;
    std::string nativeBannerTemplate;
    std::string nativeIntersitialTemplate;
    std::string nativeIconTemplate;
    std::string privacyPanelTemplate;

    // ---- utilities ----
    static void showMsg(std::string_view message);  // a toast for kToastSeconds
    static void Vibrate(std::int64_t milliseconds);
    static void showQmRealNameAuthPanel();
    // The native side's rewarded-video outcome, by name.
    void rewardVideoAdCallBack(const std::string& result);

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
    engine::GameObject* createNativeBanner() override;
    void destroyBanner() override;
    engine::GameObject* createNativeIntersitial() override;
    // The interstitial's scale on a screen of that size: whole reference widths, at least 1.
    static float intersitialScale(int screenWidth, int screenHeight);
    engine::GameObject* createNativeIcon(const QmAdParame& param) override;
    void destroyNativeIcon() override;

    static constexpr float kToastSeconds = 3;
    static constexpr float kViewReferenceLandscape = 1920;  // px: screen widths the views are drawn for
    static constexpr float kViewReferencePortrait = 1080;
    static constexpr float kIntersitialLandscapeFactor = 0.7f;

    static engine::Handle<engine::GameObject> privacyWidget;
    static engine::Handle<engine::GameObject> moreGamesWidget;
    static engine::Handle<engine::GameObject> privacyPanel;

    // Class-initial state; every new engine runs it.
    static void ResetStatics();

    // The configuration of this platform: the native component's on Android, else the "test" member
    // of the resource `configResource` (its "other"."pn_app_id" goes to `config`). None, with the
    // reason in the log, when it is missing or wrong. Needs `config`, which Awake makes.
    std::optional<QmJson> loadConfig();

protected:
    void Awake() override;

private:
    engine::Handle<engine::GameObject> nativeBanner_;
    engine::Handle<engine::GameObject> nativeIntersitial_;
    engine::Handle<engine::GameObject> nativeIcon_;
};

}  // namespace services
