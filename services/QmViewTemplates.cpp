/*
 * Builds the services layer's views in code and registers a builder for each under a template
 * name. Register stores the builders; the objects come into being when a template is instantiated
 * and its builder receives the root object. Assign gives a QmUtils component the names, which its
 * show and create methods then instantiate. Small helpers make the boxes, images, labels and
 * buttons, and a view's own component goes on the root after its children exist. Captions are
 * chosen when a builder runs, so a view keeps the language it was built in.
 */
#include "services/QmViewTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "services/QmUtils.h"
#include "services/core/QmLanguage.h"
#include "services/widgets/MoreGameWidget.h"
#include "services/widgets/NativeAdViews.h"
#include "services/widgets/PrivacyPanel.h"
#include "services/widgets/PrivacyWidget.h"
#include "services/widgets/RecommentIcon.h"

namespace services {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

const Color kPanelColor = Color::Bytes(250, 248, 240);
const Color kInk = Color::Bytes(40, 40, 48);
const Color kAccept = Color::Bytes(60, 170, 90);
const Color kDecline = Color::Bytes(170, 170, 176);
const Color kAdColor = Color::Bytes(255, 214, 90);
const Color kAdFrame = Color::Bytes(60, 60, 70);
const Color kLink = Color::Bytes(40, 110, 220);
// Alpha 150 of 255 is about 59 percent, so the screen behind the panel stays faintly visible.
const Color kDim = Color::Bytes(0, 0, 0, 150);

// A caption in the layer's language.
std::string L(std::string_view english, std::string_view chinese) {
    // Copies the chosen text into a string of its own, which the label can then take over by move.
    return std::string(QmLanguage::Pick(english, chinese));
}

ui::RectTransform& Box(GameObject& root, Vec2 size) {
    // Reuses a RectTransform the root already has and adds one only when it is missing. The
    // reference goes back to the caller so that anchors and pivot can be changed.
    ui::RectTransform* rect = root.GetComponent<ui::RectTransform>();
    if (!rect) rect = &root.AddComponent<ui::RectTransform>();
    rect->sizeDelta = size;
    return *rect;
}

ui::Image& Fill(GameObject& object, Color color, ui::Image::Shape shape = ui::Image::Shape::RoundedRectangle) {
    // The image is returned because callers need it afterwards, as a button's target graphic or to
    // turn off its raycastTarget.
    auto& image = object.AddComponent<ui::Image>();
    image.color = color;
    image.shape = shape;
    return image;
}

ui::Text& Label(engine::Transform& parent, const char* name, Vec2 size, Vec2 at, std::string text, int fontSize,
                Color color, ui::Text::Anchor alignment = ui::Text::Anchor::MiddleCenter) {
    ui::RectTransform& rect = ui::CreateRect(name, parent, size);
    rect.SetAnchoredPosition(at);
    auto& label = rect.gameObject().AddComponent<ui::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    // One font serves both languages, so it must contain the Chinese characters as well as the
    // Latin ones.
    label.font = "Fonts/SIMHEI";
    label.color = color;
    label.alignment = alignment;
    // Text must not catch presses, or a caption would block the button it lies on.
    label.raycastTarget = false;
    return label;
}

ui::Button& MakeButton(engine::Transform& parent, const char* name, Vec2 size, Vec2 at, Color color,
                       std::string caption, int fontSize = 40, Color captionColor = Color::White()) {
    ui::RectTransform& rect = ui::CreateRect(name, parent, size);
    rect.SetAnchoredPosition(at);
    auto& image = Fill(rect.gameObject(), color);
    auto& button = rect.gameObject().AddComponent<ui::Button>();
    // The button's own image is its target graphic, so the coloured area and the button are the
    // same object.
    button.targetGraphic = &image;
    // An empty caption creates no "Text" child at all. Otherwise the label has the button's full
    // size and is centred on it.
    if (!caption.empty()) Label(rect.transform(), "Text", size, {0, 0}, std::move(caption), fontSize, captionColor);
    return button;
}

// The corner close button of the ad views.
void CloseButton(engine::Transform& parent, Vec2 parentSize) {
    constexpr float kSide = 56;
    // Puts the button in the top right corner, 8 units inside both edges. For the 1100x190 banner
    // the centre is x = 550 - 28 - 8 = 514 and y = 95 - 28 - 8 = 59.
    MakeButton(parent, "BtnClose", {kSide, kSide}, {parentSize.x / 2 - kSide / 2 - 8, parentSize.y / 2 - kSide / 2 - 8},
               kAdFrame, "×", 40);
}

// ---- widgets ----

void BuildCornerWidget(GameObject& root, const std::string& caption, Color color) {
    constexpr Vec2 kSize{150, 150};
    // The root itself is the button, and equal sides make the ellipse a circle. setNodeTransform
    // reads this size when it turns margins into a position.
    Box(root, kSize);
    auto& image = Fill(root, color, ui::Image::Shape::Ellipse);
    auto& button = root.AddComponent<ui::Button>();
    button.targetGraphic = &image;
    Label(root.transform(), "Text", kSize, {0, 0}, caption, 34, Color::White());
}

// ---- development ad views ----

template <typename View>
void BuildBanner(GameObject& root) {
    constexpr Vec2 kSize{1100, 190};
    ui::RectTransform& rect = Box(root, kSize);
    // Anchors and pivot both sit at the bottom centre, so the banner rests on its parent's lower
    // edge without a position being set.
    rect.anchorMin = rect.anchorMax = {0.5f, 0};
    rect.pivot = {0.5f, 0};
    Fill(root, kAdFrame);
    // This button covers nearly the whole banner: 1084x174 inside 1100x190 leaves 8 units of frame
    // on each side. It is made before the icon, texts and smaller buttons, which lie over it.
    MakeButton(root.transform(), "BtnHideDownLoad", {kSize.x - 16, kSize.y - 16}, {0, 0}, kAdColor, "");
    ui::RectTransform& icon = ui::CreateRect("Icon", root.transform(), {140, 140});
    // The row is laid out from the left. The icon spans x from -520 to -380, the texts -360 to 240
    // and the download button 260 to 460, which leaves gaps of 20. Widening one part means moving
    // its neighbours.
    icon.SetAnchoredPosition({-kSize.x / 2 + 100, 0});
    // The icon lets presses through, so touching it counts as touching the large button beneath.
    Fill(icon.gameObject(), kLink, ui::Image::Shape::RoundedRectangle).raycastTarget = false;
    Label(root.transform(), "Title", {600, 70}, {-60, 30}, L("Development banner ad", "开发模式横幅广告"), 46, kInk,
          ui::Text::Anchor::MiddleLeft);
    Label(root.transform(), "Desc", {600, 50}, {-60, -35}, L("Development banner", "开发模式横幅"), 32, kInk,
          ui::Text::Anchor::MiddleLeft);
    MakeButton(root.transform(), "BtnDownLoad", {200, 90}, {kSize.x / 2 - 190, 0}, kAccept, L("Get", "下载"), 40);
    CloseButton(root.transform(), kSize);
    // The component type is the template argument, so the same layout can carry another view
    // class.
    root.AddComponent<View>();
}

void BuildIntersitial(GameObject& root) {
    constexpr Vec2 kSize{900, 640};
    Box(root, kSize);
    Fill(root, kAdFrame);
    // Again one large button under the rest, here leaving 10 units of frame on each side.
    MakeButton(root.transform(), "BtnHideDownLoad", {kSize.x - 20, kSize.y - 20}, {0, 0}, kAdColor, "");
    Label(root.transform(), "Title", {800, 90}, {0, 230}, L("Development interstitial ad", "开发模式插屏广告"), 58,
          kInk);
    ui::RectTransform& picture = ui::CreateRect("Picture", root.transform(), {700, 280});
    picture.SetAnchoredPosition({0, 30});
    // The picture passes presses on to the large button below, as the banner's icon does.
    Fill(picture.gameObject(), kLink).raycastTarget = false;
    // A child of the picture, so the caption moves with it.
    Label(picture.transform(), "Caption", {700, 80}, {0, 0}, L("Development interstitial", "开发模式插屏"), 44,
          Color::White());
    MakeButton(root.transform(), "BtnDownLoad", {320, 100}, {0, -220}, kAccept, L("Get it now", "立即下载"), 44);
    CloseButton(root.transform(), kSize);
    root.AddComponent<NativeIntersititialAd>();
}

void BuildIcon(GameObject& root) {
    constexpr Vec2 kSize{170, 170};
    Box(root, kSize);
    Fill(root, kAdFrame);
    // Captioned itself, since there is no room for separate texts. The dark ink is passed
    // explicitly because the default white would be hard to read on yellow.
    MakeButton(root.transform(), "BtnHideDownLoad", {kSize.x - 14, kSize.y - 14}, {0, 0}, kAdColor, L("AD", "广告"), 40,
               kInk);
    CloseButton(root.transform(), kSize);
    root.AddComponent<NativeIconAd>();
}

void BuildRecommentIcon(GameObject& root) {
    constexpr Vec2 kSize{180, 220};
    Box(root, kSize);
    // Everything visible hangs under this one child, so the component can reach the whole look
    // through backGround while the root stays in place.
    ui::RectTransform& background = ui::CreateRect("BackGround", root.transform(), kSize);
    Fill(background.gameObject(), kAdColor);
    MakeButton(background.transform(), "BtnHideDownLoad", {150, 150}, {0, 20}, kLink, "");
    // Created empty and handed to the component as txtTitle. It spans y from -105 to -55, directly
    // under the button, which ends at -55.
    ui::Text& title = Label(background.transform(), "TxtTitle", {180, 50}, {0, -80}, "", 30, kInk);
    CloseButton(background.transform(), kSize);
    auto& icon = root.AddComponent<RecommentIcon>();
    // Both pointers are set only after AddComponent returns, so the component must not use them
    // while it is being added.
    icon.backGround = &background.gameObject();
    icon.txtTitle = &title;
}

// ---- privacy panel ----

GameObject& Question(engine::Transform& parent, const char* name, const std::string& title, const std::string& body,
                     const std::string& accept, const std::string& decline) {
    // Shared by both questions, so MainPanel and CheckPanel have children with the same names.
    // "BtnOK" appears once more in BtnView, so a lookup by name has to start from the right panel.
    ui::RectTransform& panel = ui::CreateRect(name, parent, {900, 560});
    Fill(panel.gameObject(), kPanelColor);
    Label(panel.transform(), "Title", {820, 90}, {0, 200}, title, 52, kInk);
    Label(panel.transform(), "Body", {800, 200}, {0, 50}, body, 34, kInk, ui::Text::Anchor::UpperCenter);
    // Centres at -180 and 180 with a width of 300 leave 60 units between the two answers.
    MakeButton(panel.transform(), "BtnCancel", {300, 96}, {-180, -190}, kDecline, decline);
    MakeButton(panel.transform(), "BtnOK", {300, 96}, {180, -190}, kAccept, accept);
    return panel.gameObject();
}

void BuildPrivacyPanel(GameObject& root) {
    ui::RectTransform& rect = Box(root, {1920, 1080});
    // The root follows its parent's size, so the dimming covers the canvas on other aspect ratios
    // too.
    rect.StretchToParent();
    Fill(root, kDim, ui::Image::Shape::Rectangle);

    GameObject& main = Question(root.transform(), "MainPanel", L("Terms and Privacy Policy", "用户协议与隐私政策"),
                                L("Welcome! Please read and accept the terms of use and the privacy policy to play.",
                                  "欢迎来到本游戏！请您阅读并同意用户协议与隐私政策后开始游戏。"),
                                L("Accept", "同意"), L("Decline", "不同意"));
    // Filled with the panel's own colour, so only the blue caption shows and the button looks like
    // a text link.
    MakeButton(main.transform(), "linkDesc", {560, 60}, {0, -70}, kPanelColor,
               L("Terms and Privacy Policy", "《用户协议与隐私政策》"), 36, kLink);
    GameObject& check =
        Question(root.transform(), "CheckPanel", L("Please note", "温馨提示"),
                 L("You need to accept the terms and the privacy policy to play; declining again quits the game.",
                   "您需要同意用户协议与隐私政策才能继续游戏；仍不同意将退出游戏。"),
                 L("Read and accept", "查看并同意"), L("Quit", "退出游戏"));
    // Hidden at first, so that MainPanel is the one question on screen when the panel opens.
    check.SetActive(false);

    ui::RectTransform& content = ui::CreateRect("ContentPanel", root.transform(), {1200, 1000});
    Fill(content.gameObject(), kPanelColor);
    ui::RectTransform& scroll = ui::CreateRect("ContentScoView", content.transform(), {1140, 860});
    // Shifted down to leave a strip for the close button: the list's top edge is at 430 - 40 = 390
    // and the panel's at 500, while the button spans 410 to 490.
    scroll.SetAnchoredPosition({0, -40});
    ui::RectTransform& viewport = ui::CreateRect("Viewport", scroll.transform(), {1140, 860});
    Fill(viewport.gameObject(), Color::Bytes(255, 255, 255), ui::Image::Shape::Rectangle);
    ui::RectTransform& inner = ui::CreateRect("Content", viewport.transform(), {1140, 860});
    // Fixed at the top centre, so the text starts at the viewport's upper edge and grows downwards
    // as content is added.
    inner.anchorMin = inner.anchorMax = {0.5f, 1};
    inner.pivot = {0.5f, 1};
    auto& scroller = scroll.gameObject().AddComponent<ui::ScrollRect>();
    scroller.content = &inner;
    scroller.viewport = &viewport;
    // The content is as wide as the viewport, 1140, so there is nothing to scroll sideways.
    scroller.horizontal = false;
    ui::CreateRect("lastObjBu", inner.transform(), {1140, 40});
    // Belongs to the panel and not to the scrolled content, so it stays centred when the list
    // moves.
    Label(content.transform(), "LoadingText", {600, 80}, {0, 0}, L("Loading...", "加载中..."), 44, kInk);
    MakeButton(content.transform(), "BtnCloseContent", {80, 80}, {550, 450}, kAdFrame, "×", 48);
    content.gameObject().SetActive(false);

    ui::RectTransform& subject = ui::CreateRect("SubjectView", root.transform(), {1140, 160});
    Label(subject.transform(), "subject", {1100, 60}, {0, 40}, "", 32, kInk);
    Label(subject.transform(), "email", {1100, 60}, {0, -30}, "", 32, kInk);
    // The two lines above start empty, and the view stays hidden along with its button row below.
    subject.gameObject().SetActive(false);
    ui::RectTransform& buttons = ui::CreateRect("BtnView", root.transform(), {1140, 140});
    MakeButton(buttons.transform(), "BtnOK", {360, 100}, {0, 0}, kAccept, L("Accept and play", "同意并继续"));
    buttons.gameObject().SetActive(false);

    // Keys and controllers reach its buttons, and the screen under it waits.
    root.AddComponent<ui::FocusNavigator>();
    // Must sit on the root, because showPrivacyPanel fetches it from there to set isWidgetClick.
    root.AddComponent<PrivacyPanel>();
}

}  // namespace

void QmViewTemplates::Register() {
    using engine::Resources;
    // Registration has to happen before a view is wanted; without it HasTemplate fails and QmUtils
    // shows nothing. The builders capture nothing, so they can run again for each new view.
    Resources::RegisterTemplate(std::string(kPrivacyWidget), [](GameObject& root) {
        BuildCornerWidget(root, L("Privacy", "隐私"), kLink);
        // Passing true marks a click on the widget, which opens the panel even when acceptance is
        // already stored.
        root.AddComponent<PrivacyWidget>().openPanel = [] { QmUtils::showPrivacyPanel(true); };
    });
    Resources::RegisterTemplate(std::string(kMoreGamesWidget), [](GameObject& root) {
        BuildCornerWidget(root, L("More", "更多"), kAccept);
        root.AddComponent<MoreGameWidget>();
    });
    Resources::RegisterTemplate(std::string(kPrivacyPanel), BuildPrivacyPanel);
    Resources::RegisterTemplate(std::string(kNativeBanner), BuildBanner<NativeBannerAd>);
    Resources::RegisterTemplate(std::string(kNativeIntersitial), BuildIntersitial);
    Resources::RegisterTemplate(std::string(kNativeIcon), BuildIcon);
    Resources::RegisterTemplate(std::string(kRecommentIcon), BuildRecommentIcon);
}

void QmViewTemplates::Assign(QmUtils& utils) {
    // A field left empty makes the matching view unavailable. kRecommentIcon has no field in
    // QmUtils and is reached by its registered name.
    utils.privacyWidgetTemplate = kPrivacyWidget;
    utils.moreGamesWidgetTemplate = kMoreGamesWidget;
    utils.privacyPanelTemplate = kPrivacyPanel;
    utils.nativeBannerTemplate = kNativeBanner;
    utils.nativeIntersitialTemplate = kNativeIntersitial;
    utils.nativeIconTemplate = kNativeIcon;
}

}  // namespace services
