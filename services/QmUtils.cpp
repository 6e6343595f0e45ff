/*
 * Starts the services layer from a scene object and gives the game its static calls for toasts,
 * widgets, the privacy panel and the development ad views. Awake claims the single instance, loads
 * the platform's configuration, then makes the ad manager and after it the platform tool, whose
 * server-ready event starts the ad configuration. The widget and panel calls read template paths
 * from that instance, so they show nothing before it exists. Views are made through one helper
 * that destroys the previous one, with a handle remembering the live view. ResetStatics returns
 * the shared state to its starting values.
 */
#include "services/QmUtils.h"

#include <cmath>
#include <exception>

#include "engine/core/BoundedJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TextFile.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/QmAdManager.h"
#include "services/bridge/AndroidJavaClassHelper.h"
#include "services/core/PlatUtils.h"
#include "services/settings/ServiceSettings.h"
#include "services/storage/QMLocalStorage.h"
#include "services/tool/QmToolDebug.h"
#include "services/tool/QmToolNativeAndroid.h"
#include "services/widgets/PrivacyPanel.h"
#include "services/widgets/QmToast.h"

namespace services {

engine::Handle<engine::GameObject> QmUtils::privacyWidget;
engine::Handle<engine::GameObject> QmUtils::moreGamesWidget;
engine::Handle<engine::GameObject> QmUtils::privacyPanel;

namespace {
// Exists for its side effect: initialising it registers ResetStatics before main code runs.
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&QmUtils::ResetStatics);

constexpr std::size_t kMaxConfigBytes = 1 << 20;  // the shipped configuration is under 4 KB
}  // namespace

// ---- start-up ----

void QmUtils::Awake() {
    // With openAd off the ad manager is still made, so code reaching for adManager finds an
    // object. This component does not become the instance, and neither configuration nor tool is
    // set up.
    if (!openAd) {
        engine::Log::Info("广告已手动关闭。");
        if (!adManager) adManager = std::make_unique<QmAdManager>();
        return;
    }
    luanch_time = ConvertDateTimeToLong();
    // The first component wins. A later one returns here, before it could replace the
    // configuration, the ad manager or the log hook.
    if (instance) return;

    showLog("服务层广告组件， 版本：" + std::string(version) + " init");
    instance = this;
    entry = this;
    // Kept for the whole run, also when the configuration fails: the layer then stays uninitialised.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // Must come before loadConfig, which writes pn_app_id through this optional.
    config.emplace();
    // Request lines of the HTTP client go through this layer's log gate.
    QmHttpRequest::showLog = [](engine::LogLevel level, const std::string& message) {
        showLog(message, level == engine::LogLevel::Error  ? QmLogType::Error
                         : level == engine::LogLevel::Warn ? QmLogType::Warn
                                                           : QmLogType::Info);
    };

    configJsonData = loadConfig();
    // The null test comes first, so init_local_config runs only with a loaded document. On failure
    // qmTool stays empty and no server event is registered, but the ad manager is made all the
    // same.
    if (!configJsonData || !config->init_local_config(configJsonData)) {
        adManager = std::make_unique<QmAdManager>();
        showLog("本地配置验证失败，请先检查本地配置！", QmLogType::Error);
        return;
    }
    showLog("本地配置文件：" + configJsonData->dump());
    adManager = std::make_unique<QmAdManager>();

    if (PlatUtils::isAndroid) {
        showLog("当前平台为：Android");
        qmTool = std::make_unique<QmToolNativeAndroid>();
    } else {
        showLog("当前平台为：编辑器");
        qmTool = std::make_unique<QmToolDebug>();
    }
    // Registered before the tool's init, so a tool that reports ready during that call already
    // finds the event. The manager is looked up when the event fires, not captured, because
    // ResetStatics may have released it by then.
    registerServerInitEvent([] {
        showLog("组件配置初始化完成，执行广告配置初始化！");
        if (adManager) adManager->initAdConfig();
    });
    qmTool->init(*configJsonData);
}

std::optional<QmJson> QmUtils::loadConfig() {
    if (PlatUtils::isAndroid) {
        std::optional<std::string> text = AndroidJavaClassHelper::CallStatic<std::string>("getLocalConfig");
        showLog("获取到原生端服务器配置:" + text.value_or(""));
        // No answer and an empty answer both count as a missing configuration.
        if (!text || text->empty()) return std::nullopt;
        std::optional<QmJson> parsed = engine::TryParseJson<QmJson>(*text);
        // Valid JSON is not enough: an array or a bare number is refused here, since the
        // configuration is read by member name.
        if (!parsed || !parsed->is_object()) {
            showLog("getLocalConfig: the native configuration is not a JSON object", QmLogType::Error);
            return std::nullopt;
        }
        return parsed;
    }

    // The default configResource "QmConfig/configs" gives QmConfig/configs.json under the data
    // root.
    const std::filesystem::path file = engine::Resources::DataRoot() / (configResource + ".json");
    std::string text;
    try {
        text = engine::ReadTextFile(file, kMaxConfigBytes);
    } catch (const engine::TextFileError& e) {
        engine::Log::Error(file.string() + ": " + e.what());
        return std::nullopt;
    }
    QmJson doc;
    try {
        doc = engine::ParseJson<QmJson>(text);
    } catch (const engine::JsonTextError& e) {
        engine::Log::Error(file.string() + ": not valid JSON at " + engine::LineColumn(text, e.byte()) + ": " +
                           e.reason());
        return std::nullopt;
    }
    // For a document that is not an object, end() stands in for "not found", so the next test
    // covers that case along with a missing member.
    auto other = doc.is_object() ? doc.find("other") : doc.end();
    if (other == doc.end() || !other->is_object() || !other->contains("pn_app_id")) {
        engine::Log::Error("pn_app_id 未配置！组件不执行初始化！");
        return std::nullopt;
    }
    // Stored before "test" is checked, so the id stays set even if this function then returns
    // nothing.
    config->otherConfig.pn_app_id = ConfigText((*other)["pn_app_id"]);
    auto test = doc.find("test");
    if (test == doc.end() || !test->is_object()) {
        engine::Log::Error(file.string() + ": \"test\" must be an object");
        return std::nullopt;
    }
    // Returns a copy of the member, because the document around it ends with this call.
    return *test;
}

// ---- utilities ----

void QmUtils::showMsg(std::string_view message) {
    if (!openAd) return;
    QmToast::Show(message, kToastSeconds);
}

void QmUtils::Vibrate(std::int64_t milliseconds) {
    if (PlatUtils::isAndroid) engine::Haptics::Vibrate(milliseconds);
}

void QmUtils::showQmRealNameAuthPanel() {
    if (!openAd) return;
    if (!PlatUtils::isAndroid || !qmTool) {
        showLog("当前平台不显示实名弹窗！");
        return;
    }
    // Only a negative value hides the panel. A missing key reads as 0 and shows it, as does 1,
    // while -1 hides it.
    if (getConfigIntValue("qm_game_real_name", 0) < 0) {
        showLog("服务器配置不显示实名弹窗！");
        return;
    }
    qmTool->showQmRealNameAuthPanel();
}

void QmUtils::rewardVideoAdCallBack(const std::string& result) {
    showLog("rewardVideoAdCallBack result：" + result);
    // The manager is absent before Awake and after ResetStatics; the result is then only logged.
    if (adManager) adManager->rewardVideoAdCallBack(result);
}

// ---- widgets, privacy panel and development ad views ----

namespace {

// Looked up on each call instead of cached, because this layer outlives scene loads and a canvas
// may not.
engine::GameObject* CanvasObject() { return engine::GameObject::Find("Canvas"); }

bool HasTemplate(const std::string& path) { return !path.empty() && engine::Resources::HasTemplate(path); }

// The template's template path on the live QmUtils, or empty.
const std::string& TemplateOf(std::string QmUtils::*field) {
    // Static, so the returned reference stays valid when there is no live instance.
    static const std::string none;
    QmUtils* utils = QmUtils::instance.Get();
    return utils ? utils->*field : none;
}

void DestroyLive(engine::Handle<engine::GameObject>& live) {
    // The object may already be gone, for example with its scene. Get then gives null and just the
    // handle is cleared, so repeated calls do no harm.
    if (engine::GameObject* old = live.Get()) engine::GameObject::Destroy(old);
    live.Reset();
}

// A fresh view from the template under `parent` (or at the root), replacing the live one.
engine::GameObject* Replace(engine::Handle<engine::GameObject>& live, const std::string& templatePath,
                            engine::GameObject* parent) {
    // The old view goes first, so a handle never stands for two views at once.
    DestroyLive(live);
    engine::GameObject* view = engine::Resources::Instantiate(templatePath, parent ? &parent->transform() : nullptr);
    live = view;
    return view;
}

engine::ui::RectTransform* RectOf(engine::GameObject& object) {
    return object.GetComponent<engine::ui::RectTransform>();
}

bool ShowWidget(const QmAdParame* param, const char* label, bool (*allowed)(), std::string QmUtils::*templateField,
                const char* missingTemplate, engine::Handle<engine::GameObject>& live) {
    // Shared body of the two widgets, which differ in permission test, template field and handle.
    // The parameter is tested before it is used, then the permission, then the template, and the
    // live widget is replaced only after all three pass.
    QmUtils::showLog(std::string(label) + (param ? param->ToString() : "null"));
    if (!param) {
        QmUtils::showLog("erro , 传入节点的参数异常", QmLogType::Error);
        return false;
    }
    if (!allowed()) return false;
    const std::string& path = TemplateOf(templateField);
    if (!HasTemplate(path)) {
        QmUtils::showLog(missingTemplate, QmLogType::Error);
        return false;
    }
    // The same choice of parent as in setNodeTransform, so the view is normally born in the right
    // place and need not be moved.
    engine::GameObject* parent = param->parent ? param->parent.Get() : CanvasObject();
    if (engine::GameObject* view = Replace(live, path, parent)) QmUtils::setNodeTransform(*view, *param);
    return true;
}

}  // namespace

bool QmUtils::isShowPrivacyWidget() {
    // The flag is read only after the layer is initialised. A configuration without "is_privacy"
    // hides the widget.
    if (!openAd || !checkCommonIsInit()) return false;
    if (getConfigBooleanValue("is_privacy", false)) return true;
    showLog("warn:用户协议挂件组件不显示！");
    return false;
}

bool QmUtils::isShowMoreGamesWidget() {
    // Same order as for the privacy widget; a missing "is_more_game" means hidden.
    if (!openAd || !checkCommonIsInit()) return false;
    if (getConfigBooleanValue("is_more_game", false)) return true;
    showLog("warn:更多游戏挂件组件不显示！");
    return false;
}

void QmUtils::showPrivacyWidget(const QmAdParame* param) {
    if (!openAd) return;
    ShowWidget(param, "ShowPrivacyWidget #adParame=", isShowPrivacyWidget, &QmUtils::privacyWidgetTemplate,
               "erro , 隐私协议挂件预制体不存在！", privacyWidget);
}

void QmUtils::showMoreGamesWidget(const QmAdParame* param) {
    if (!openAd) return;
    ShowWidget(param, "showMoreGamesWidget #adParame=", isShowMoreGamesWidget, &QmUtils::moreGamesWidgetTemplate,
               "erro , 更多游戏挂件预制体不存在！", moreGamesWidget);
}

void QmUtils::hidePrivacyWidget() {
    if (!openAd) return;
    showLog("隐藏隐私协议挂件！");
    // The widget is destroyed, not deactivated, so the next show builds a new one from the
    // template.
    DestroyLive(privacyWidget);
}

void QmUtils::hideMoreGamesWidget() {
    if (!openAd) return;
    showLog("warn:隐藏更多游戏挂件！");
    DestroyLive(moreGamesWidget);
}

void QmUtils::setNodeTransform(engine::GameObject& view, const QmAdParame& p) {
    engine::GameObject* parent = p.parent ? p.parent.Get() : CanvasObject();
    if (parent && view.transform().parent() != &parent->transform())
        view.transform().SetParent(&parent->transform(), false);
    // A missing RectTransform counts as size zero, which turns the margins into offsets between
    // centre points.
    const engine::ui::RectTransform* parentRect = parent ? RectOf(*parent) : nullptr;
    const engine::ui::RectTransform* ownRect = RectOf(view);
    const engine::Vec2 parentSize = parentRect ? parentRect->size() : engine::Vec2{};
    const engine::Vec2 ownSize = ownRect ? ownRect->size() : engine::Vec2{};
    const float s = p.scale;
    float y = 0, x = 0;
    // Positions are measured from the parent's centre to the view's centre, and the view's size
    // counts after scaling. A negative margin means unset, top wins over bottom, and with neither
    // the view stays centred. In a parent 1080 high, a view 150 high at scale 1 with top 20 gets y
    // = 540 - 75 - 20 = 445; bottom 20 gives -445.
    if (p.top >= 0)
        y = parentSize.y / 2 - ownSize.y * s / 2 - p.top;
    else if (p.bottom >= 0)
        y = -(parentSize.y / 2 - ownSize.y * s / 2 - p.bottom);
    // Left wins over right in the same way. In a parent 1920 wide, a view 150 wide with left 30
    // gets x = 30 + 75 - 960 = -855; right 30 gives 855.
    if (p.left >= 0)
        x = p.left + ownSize.x * s / 2 - parentSize.x / 2;
    else if (p.right >= 0)
        x = parentSize.x / 2 - ownSize.x * s / 2 - p.right;
    view.transform().SetLocalScale({s, s, s});
    view.transform().SetLocalPosition({x, y, 0});
}

void QmUtils::showPrivacyPanel(bool isPrivacyWidgetClick) {
    if (!openAd) return;
    const int accepted = QMLocalStorage::getIntItem(QMLocalStorage::ST_KEY_PRIVACY_PANEL, -1);
    showLog("[showPrivacyPanel] #privacyIsOk=" + std::to_string(accepted));
    // Nothing stored reads as -1, so the panel opens. A stored positive value skips it and emits
    // the event at once, so listeners are still told. A click on the widget opens the panel
    // whatever is stored.
    if (accepted > 0 && !isPrivacyWidgetClick) {
        emitPrivacyEvent();
        return;
    }
    const std::string& path = TemplateOf(&QmUtils::privacyPanelTemplate);
    if (!HasTemplate(path)) {
        showLog("隐私协议弹窗预制体不存在！", QmLogType::Error);
        return;
    }
    engine::GameObject* panel = Replace(privacyPanel, path, CanvasObject());
    if (!panel) return;
    if (auto* component = panel->GetComponent<PrivacyPanel>()) component->isWidgetClick = isPrivacyWidgetClick;
    panel->transform().SetLocalScale({1, 1, 1});
    panel->transform().SetLocalPosition({0, 0, 0});
}

engine::GameObject* QmUtils::createNativeBanner() {
    showLog("[createNativeBanner]");
    if (!HasTemplate(nativeBannerTemplate)) {
        showLog("原生Banner预制体不存在！", QmLogType::Error);
        return nullptr;
    }
    // Only the scale is set below; the template anchors the banner to the bottom centre of its
    // parent.
    engine::GameObject* banner = Replace(nativeBanner_, nativeBannerTemplate, CanvasObject());
    // The interface canvas is screen space, where a view keeps its own size.
    const float factor = 1;
    engine::Log::Info("createNativeBanner scale: " + ConfigText(QmJson(factor)));
    if (banner) banner->transform().SetLocalScale({factor, factor, factor});
    return banner;
}

void QmUtils::destroyBanner() { DestroyLive(nativeBanner_); }

float QmUtils::intersitialScale(int screenWidth, int screenHeight) {
    // Whole reference widths are counted first and the landscape factor is applied afterwards. A
    // 1920x1080 screen gives 1 * 0.7 = 0.7 and 3840x2160 gives 1.4, while 2160x3840 gives 2. Equal
    // sides take the portrait branch.
    float factor = screenWidth > screenHeight ? std::floor(static_cast<float>(screenWidth) / kViewReferenceLandscape) *
                                                    kIntersitialLandscapeFactor
                                              : std::floor(static_cast<float>(screenWidth) / kViewReferencePortrait);
    // Below one reference width the floor is 0, which would make the view vanish: 1280x720 gives
    // floor(0.67) = 0 and so falls back to 1.
    return factor <= 0 ? 1 : factor;
}

engine::GameObject* QmUtils::createNativeIntersitial() {
    showLog("[createNativeIntersitial]");
    if (!HasTemplate(nativeIntersitialTemplate)) {
        showLog("原生插屏预制体不存在！", QmLogType::Error);
        return nullptr;
    }
    engine::GameObject* view = Replace(nativeIntersitial_, nativeIntersitialTemplate, CanvasObject());
    if (!view) return nullptr;
    const float factor = intersitialScale(engine::Screen::width(), engine::Screen::height());
    view->transform().SetLocalScale({factor, factor, factor});
    view->transform().SetLocalPosition({0, 0, 0});
    return view;
}

engine::GameObject* QmUtils::createNativeIcon(const QmAdParame& param) {
    if (!HasTemplate(nativeIconTemplate)) return nullptr;
    engine::GameObject* icon = Replace(nativeIcon_, nativeIconTemplate, CanvasObject());
    // Placed by the caller's margins, unlike the banner and the interstitial, which ignore the
    // parameters of the ad.
    if (icon) setNodeTransform(*icon, param);
    return icon;
}

void QmUtils::destroyNativeIcon() { DestroyLive(nativeIcon_); }

void QmUtils::ResetStatics() {
    // Handles are cleared without destroying their objects. Callbacks and the HTTP log hook are
    // dropped too, so nothing from the previous run is called in the next one.
    openAd = true;
    instance.Reset();
    entry.Reset();
    adManager.reset();
    qmTool.reset();
    configJsonData.reset();
    luanch_time = 0;
    commonIsInit = false;
    config.reset();
    serverInitEvents.clear();
    privacyPanelCloseEvents.clear();
    clock = nullptr;
    QmHttpRequest::showLog = nullptr;
    privacyWidget.Reset();
    moreGamesWidget.Reset();
    privacyPanel.Reset();
}

}  // namespace services
