/*
 * Builds the ride's screens in code under the ride canvas and wires them together. A builder
 * function for each screen makes its boxes, art and texts, adds the panel component and hooks up
 * the buttons. BuildFlowScreens calls the builders in order, then fills in the links between
 * panels, which need both ends to exist. Siblings built later draw over earlier ones, so the call
 * order is also the stacking order. Button actions that reach a panel or the flow hold it through
 * a Handle and test it first. Object names matter, as a few children are found again by name.
 */
#include "game/flow/FlowScreensLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ControlIcon.h"
#include "game/art/ScreenArt.h"
#include "game/controls/HeldControls.h"
#include "game/controls/InputPanel.h"
#include "game/controls/SpeedUpBtn.h"
#include "game/flow/CircleGuide.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/GuideAni.h"
#include "game/flow/GuideController.h"
#include "game/flow/GuidePanel.h"
#include "game/flow/LoseAni.h"
#include "game/flow/RectGuide.h"
#include "game/flow/RevivePanel.h"
#include "game/flow/ScreenShot.h"
#include "game/flow/ShortcutKeys.h"
#include "game/flow/StopPanel.h"
#include "game/flow/TimeOverPanel.h"
#include "game/flow/TutorialSetup.h"
#include "game/flow/UIManager.h"
#include "game/flow/WinAni.h"
#include "game/frontend/FinishPanel.h"
#include "game/frontend/LevelRewardPanel.h"
#include "game/frontend/PanelUILayer.h"
#include "game/frontend/PictureShow.h"
#include "game/frontend/RatePanel.h"
#include "game/frontend/RewardScreensLayout.h"
#include "game/frontend/ScreenParts.h"
#include "game/language/LanguageLocalization.h"
#include "game/replay/RideWatch.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using Kind = ScreenArt::Kind;
namespace ui = engine::ui;
using namespace screens;

// Canvas units on the 1920 × 1080 reference. Cards sit a little above the middle, so their
// buttons stay clear of a banner along the bottom edge.
constexpr CardStyle kFlowCard{0.72f, {0, 30}};
// Two of these side by side at x -220 and 220 leave a gap of 40 units.
constexpr Vec2 kButton{400, 116};
constexpr Vec2 kLossCardSize{1000, 700};
constexpr Vec2 kTimeOutCardSize{900, 640};
// Under the card, where its buttons leave no room on it.
constexpr Vec2 kSmallButton{320, 96};
constexpr float kHudButton = 110;
constexpr Vec2 kHudRestartAt{240, -95};  // from the top-left corner, beside the pause button
constexpr Vec2 kLevelBadgeAt{430, -95};
// The banner is 1100 wide, so its right edge rests at -1650, well beyond the reference screen's
// left edge at -960.
constexpr float kBannerStartX = -2200;  // the win banner waits left of the screen
constexpr int kRateStars = 5;

// Names the pilot and the tests press by.
constexpr const char* kRestartButton = "RestartBtn";

// A tilted photo print. The paper is 24 units larger than the shot, which leaves a rim of 12 on
// each side, and the turn is on the frame so that the shot tilts with it. The shot starts without
// a texture: LossScreen finds it by the name "FailScreenShot", and BuildFlowScreens passes its
// RawImage to the snapshot camera's component.
GameObject& Photo(engine::Transform& parent, Vec2 at, float size, float turnDegrees) {
    ui::RectTransform& frame = Box("picture", parent, {size + 24, size + 24}, at);
    frame.transform().SetLocalEulerAngles({0, 0, turnDegrees});
    auto& paper = frame.gameObject().AddComponent<ui::Image>();
    paper.color = engine::Color::Bytes(250, 248, 240);
    paper.raycastTarget = false;
    ui::RectTransform& shot = Box("FailScreenShot", frame.transform(), {size, size});
    shot.gameObject().AddComponent<ui::RawImage>().raycastTarget = false;
    return frame.gameObject();
}

// Actions run long after the builders have returned, so a lambda passed here must capture handles
// or values, not references to a builder's locals.
template <typename Action>
void OnClick(ui::Button& button, Action action) {
    button.onClick.AddListener(std::move(action));
}

struct Built {
    UIManager* ui = nullptr;
    GameObject* winBanner = nullptr;
    LoseAni* loseAni = nullptr;
    RevivePanel* revive = nullptr;
    GameOverPanel* gameOver = nullptr;
    TimeOverPanel* timeOver = nullptr;
    StopPanel* stop = nullptr;
    ShortcutKeys* keys = nullptr;
    GameObject* failShot = nullptr;
};

// Returned as a plain object, inactive and off screen; the WinAni component that moves it sits on
// the canvas and receives it as its bk.
GameObject& WinBanner(engine::Transform& canvas) {
    ui::RectTransform& banner = Box("WinAni", canvas, {1100, 200}, {kBannerStartX, 180});
    auto& languages = banner.gameObject().AddComponent<LanguageLocalization>();
    Art("Ribbon", banner.transform(), Kind::Ribbon, {1100, 200}, {}, kWinAccent);
    Bilingual(languages, "Title", banner.transform(), "WELL DONE!", "太棒了！", 86, {900, 160}, {0, 12});
    banner.gameObject().SetActive(false);
    return banner.gameObject();
}

// Gives back the component rather than its object, because BuildFlowScreens still has to link it
// to the loss screen and the revive offer, which are built after it.
LoseAni& CrashPicture(engine::Transform& canvas) {
    ui::RectTransform& root = Box("LoseAni", canvas, {560, 560}, {0, 120});
    auto& languages = root.gameObject().AddComponent<LanguageLocalization>();
    auto& lose = root.gameObject().AddComponent<LoseAni>();
    ScreenArt& star = Art("failImg", root.transform(), Kind::CrashStar, {560, 560}, {}, kFailAccent);
    lose.failImg = &star;
    Bilingual(languages, "Title", root.transform(), "CRASH!", "撞车了！", 96, {520, 140});
    root.gameObject().SetActive(false);
    return lose;
}

// The clock is layered by build order: dark disc, ring, inner disc, heart, number and, on top, the
// red glow. Changing the order of these blocks changes what covers what. The panel keeps only the
// parts that change while it runs: the ring, the number and the glow.
RevivePanel& ReviveOffer(engine::Transform& canvas, UIManager& flow) {
    CardScreen s = BuildCardScreen(canvas, "RevivePanel", {900, 640}, kFailAccent, "REVIVE?", "复活继续？", kFlowCard);
    auto& panel = s.root.gameObject().AddComponent<RevivePanel>();
    panel.bk = &s.body;
    engine::Transform& card = s.body.transform();
    // The clock: a ring that empties each second round the number of seconds left.
    ui::RectTransform& clock = Box("Clock", card, {300, 300}, {0, 100});
    auto& backing = clock.gameObject().AddComponent<ui::Image>();
    backing.shape = ui::Image::Shape::Ellipse;
    backing.color = engine::Color::Bytes(10, 14, 24, 200);
    backing.raycastTarget = false;
    ui::RectTransform& ring = Box("clockMaskImg", clock.transform(), {280, 280});
    // Filled radially from the top, so the ring empties through its fill amount alone and needs no
    // artwork.
    auto& fill = ring.gameObject().AddComponent<ui::Image>();
    fill.shape = ui::Image::Shape::Ellipse;
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Radial360;
    fill.fillOrigin = ui::Image::Top360;
    fill.color = kFailAccent;
    fill.raycastTarget = false;
    // Covers the middle of the filled disc and so turns it into a ring: 230 inside 280 leaves a
    // band 25 units wide.
    ui::RectTransform& hole = Box("Inner", clock.transform(), {230, 230});
    auto& inner = hole.gameObject().AddComponent<ui::Image>();
    inner.shape = ui::Image::Shape::Ellipse;
    inner.color = engine::Color::Bytes(26, 32, 48);
    inner.raycastTarget = false;
    Art("Heart", clock.transform(), Kind::Heart, {90, 90}, {0, 60});
    panel.timertxt = &Label("timertxt", clock.transform(), "9", 120, {200, 130}, {0, -20});
    // Wider than the clock's backing, 330 against 300, so the glow tints the whole clock and shows
    // 15 units beyond its rim. It starts inactive, and the panel holds the object to switch it.
    ui::RectTransform& light = Box("RedLightGo", clock.transform(), {330, 330});
    auto& glow = light.gameObject().AddComponent<ui::Image>();
    glow.shape = ui::Image::Shape::Ellipse;
    glow.color = kFailAccent.WithAlpha(0.35f);
    glow.raycastTarget = false;
    light.gameObject().SetActive(false);
    panel.clockMaskImg = &fill;
    panel.RedLightGo = &light.gameObject();

    ui::Button& revive =
        PillButton(s.languages, "ReviveBtn", card, kButton, {0, -130}, kVideoButton, Kind::Video, "REVIVE", "复活");
    // Accepting goes to the flow, while declining below goes to the panel's own Close.
    OnClick(revive, [flow = engine::Handle<UIManager>(&flow)] {
        if (flow) flow->Continue();
    });
    // At y -260 and 96 high the button ends at -308, which is 12 units inside the lower edge of
    // the 640-high card. Anything added below it would leave the card.
    ui::Button& decline = PillButton(s.languages, "NoThanksBtn", card, kSmallButton, {0, -260}, kQuietButton,
                                     Kind::Close, "NO THANKS", "不用了");
    OnClick(decline, [self = engine::Handle<RevivePanel>(&panel)] {
        if (self) self->Close();
    });
    return panel;
}

// The flow's own result screens wire their watch button here; the finish screen's is wired with the flow.
GameObject& WatchButton(LanguageLocalization& languages, engine::Transform& card, Vec2 cardSize) {
    // The action calls a static function and captures nothing, so no handle is needed here. The
    // object is returned because the panel shows or hides the whole button, not just its click.
    ui::Button& watch = WatchRunButton(languages, card, cardSize);
    OnClick(watch, [] { RideWatch::Watch(); });
    return watch.gameObject();
}

GameOverPanel& LossScreen(engine::Transform& canvas, UIManager& flow, const FlowScreenOptions& options,
                          GameObject*& failShot) {
    // Besides the panel, the caller gets the photo's still empty image through failShot, since the
    // snapshot camera that fills it is created later.
    CardScreen s =
        BuildCardScreen(canvas, "GameOverPanel", kLossCardSize, kFailAccent, "LEVEL FAILED", "挑战失败", kFlowCard);
    auto& panel = s.root.gameObject().AddComponent<GameOverPanel>();
    panel.bk = &s.body;
    panel.Mask = &s.mask;
    engine::Transform& card = s.body.transform();
    // Before its tilt the frame is 284 high, so centred on 110 it ends at -32, just above the
    // reason line, whose 70-high box starts at -35. A larger photo or a lower position would run
    // into the words.
    GameObject& photo = Photo(card, {0, 110}, 260, -4);
    // Left empty on purpose: GameOverPanel::Show writes the reason in both languages at each
    // opening.
    panel.reasontxt = &Bilingual(s.languages, "Reason", card, "", "", 44, {900, 70}, {0, -70}, kSoftText);
    panel.picture = &photo;
    // The name must match the child made in Photo, because the result of Find is used directly.
    failShot = &photo.transform().Find("FailScreenShot")->gameObject();
    // With a home button the two share the row at -220 and 220; without it restart moves to the
    // middle. The home button is built in both cases and merely left inactive, so the two choices
    // must follow the same option.
    const float restartX = options.homeButtons ? 220.0f : 0.0f;
    ui::Button& restart = PillButton(s.languages, kRestartButton, card, kButton, {restartX, -220}, kGoButton,
                                     Kind::Restart, "TRY AGAIN", "再试一次");
    OnClick(restart, [flow = engine::Handle<UIManager>(&flow)] {
        // The text names the screen and the button that the restart came from; the loss, time-out,
        // pause and ride buttons each pass a different one.
        if (flow) flow->Restart("用户失败弹窗-点击-Restart");
    });
    ui::Button& home =
        PillButton(s.languages, "HomeBtn", card, kButton, {-220, -220}, kQuietButton, Kind::Home, "HOME", "首页");
    OnClick(home, [self = engine::Handle<GameOverPanel>(&panel)] {
        if (self) self->BackToHome();
    });
    home.gameObject().SetActive(options.homeButtons);
    panel.watchBtn = &WatchButton(s.languages, card, kLossCardSize);
    return panel;
}

// More time is the main offer and gets the large button, with the restart as a small quiet one
// beneath it. The panel is given the more-time button and the offer text separately, so that it
// can change both to suit the run. Its two pop-ups are linked later in BuildFlowScreens.
TimeOverPanel& TimeOutScreen(engine::Transform& canvas, UIManager& flow) {
    CardScreen s =
        BuildCardScreen(canvas, "TimeOverPanel", kTimeOutCardSize, kTimeAccent, "TIME'S UP!", "时间到！", kFlowCard);
    auto& panel = s.root.gameObject().AddComponent<TimeOverPanel>();
    panel.bk = &s.body;
    panel.uiManager = &flow;
    engine::Transform& card = s.body.transform();
    Art("Clock", card, Kind::Clock, {220, 220}, {0, 130});
    // Its words are the panel's: a watched run is offered no more time.
    panel.offertxt = &Bilingual(s.languages, "Offer", card, "", "", 44, {800, 70}, {0, -10}, kSoftText);
    ui::Button& more = PillButton(s.languages, "MoreTimeBtn", card, kButton, {0, -130}, kVideoButton, Kind::Video,
                                  "MORE TIME", "加时");
    OnClick(more, [self = engine::Handle<TimeOverPanel>(&panel)] {
        if (self) self->WatchVideoToContinue();
    });
    panel.moreTimeBtn = &more.gameObject();
    ui::Button& restart = PillButton(s.languages, kRestartButton, card, kSmallButton, {0, -260}, kQuietButton,
                                     Kind::Restart, "TRY AGAIN", "再试一次");
    OnClick(restart, [flow = engine::Handle<UIManager>(&flow)] {
        if (flow) flow->Restart("用户超时弹窗-点击-Restart");
    });
    panel.watchBtn = &WatchButton(s.languages, card, kTimeOutCardSize);
    return panel;
}

// A round switch with a mark that shows while the switch is off.
GameObject& Switch(engine::Transform& card, const char* name, Vec2 at, Kind glyph, ui::Button*& button) {
    // The button goes out through the parameter so that the caller can attach its click, while the
    // returned mark goes to the panel. The mark starts hidden, which reads as switched on, and at
    // 130 on a 150-wide button it leaves the rim visible.
    button = &RoundButton(name, card, 150, at, kPauseAccent, glyph);
    ScreenArt& banned = Art("Banned", button->transform(), Kind::Banned, {130, 130});
    banned.gameObject().SetActive(false);
    return banned.gameObject();
}

StopPanel& PauseScreen(engine::Transform& canvas, UIManager& flow, const FlowScreenOptions& options,
                       ui::Button*& resume, ui::Button*& restartOut) {
    // Resume and restart are handed out as well as wired, because ShortcutKeys needs the same
    // buttons for its keys. Both references are set on every call.
    CardScreen s = BuildCardScreen(canvas, "StopPanel", {820, 700}, kPauseAccent, "PAUSED", "暂停", kFlowCard);
    auto& panel = s.root.gameObject().AddComponent<StopPanel>();
    panel.bk = &s.body;
    panel.mask = &s.mask;
    engine::Transform& card = s.body.transform();
    // Filled in by the Switch calls below, which therefore have to come before the clicks are
    // attached.
    ui::Button* sound = nullptr;
    ui::Button* music = nullptr;
    panel.soundBanned = &Switch(card, "SoundBtn", {-110, 150}, Kind::Speaker, sound);
    panel.musicBanned = &Switch(card, "MusicBtn", {110, 150}, Kind::Music, music);
    OnClick(*sound, [self = engine::Handle<StopPanel>(&panel)] {
        if (self) self->SoundBtnClick();
    });
    OnClick(*music, [self = engine::Handle<StopPanel>(&panel)] {
        if (self) self->MusicBtnClick();
    });
    resume = &PillButton(s.languages, "ResumeBtn", card, kButton, {0, -20}, kGoButton, Kind::Play, "RESUME", "继续");
    OnClick(*resume, [self = engine::Handle<StopPanel>(&panel)] {
        if (self) self->Close("继续");
    });
    // The small buttons are 320 wide, so at -170 and 170 they stand 20 units apart; a lone restart
    // is centred.
    const float lowerX = options.homeButtons ? 170.0f : 0.0f;
    restartOut = &PillButton(s.languages, kRestartButton, card, kSmallButton, {lowerX, -160}, kQuietButton,
                             Kind::Restart, "RESTART", "重新开始");
    OnClick(*restartOut, [flow = engine::Handle<UIManager>(&flow)] {
        if (flow) flow->Restart("用户点击-暂停-重新开始");
    });
    ui::Button& home =
        PillButton(s.languages, "HomeBtn", card, kSmallButton, {-170, -160}, kQuietButton, Kind::Home, "HOME", "首页");
    OnClick(home, [self = engine::Handle<StopPanel>(&panel)] {
        if (self) self->HomeBtn();
    });
    home.gameObject().SetActive(options.homeButtons);
    // The slides run on unscaled time; the mask comes with the panel.
    s.body.transform().SetLocalPosition(kHiddenPosition);
    return panel;
}

// The rate-us card. Its root stays up so that its check runs as the ride starts; the card and the
// dim come only when it shows.
RatePanel& RateScreen(engine::Transform& canvas) {
    CardScreen s = BuildCardScreen(canvas, "RatePanel", {900, 640}, kWinAccent, "ENJOYING THE RIDE?",
                                   "喜欢这款游戏吗？", kFlowCard);
    auto& panel = s.root.gameObject().AddComponent<RatePanel>();
    panel.bg = &s.body;
    panel.mask = &s.mask;
    engine::Transform& card = s.body.transform();
    // The row is 5 × 130 = 650 wide, one 130-unit step for each star.
    ui::RectTransform& stars = Box("Stars", card, {kRateStars * 130.0f, 130}, {0, 140});
    auto& grow = stars.gameObject().AddComponent<PictureShow>();
    grow.unscaledTime = true;  // the card holds the game
    // Made before the stars so that it lies behind them, and hidden until PictureShow, which
    // receives it as Ding, needs it.
    ScreenArt& ding = Art("Ding", stars.transform(), Kind::Burst, {kRateStars * 150.0f, 220}, {}, kWinAccent);
    ding.gameObject().SetActive(false);
    grow.Ding = &ding.gameObject();
    for (int i = 0; i < kRateStars; ++i) {
        // Integer division makes kRateStars / 2 equal 2, so i from 0 to 4 gives -2 to 2 and the
        // stars sit at -260, -130, 0, 130 and 260. An even count would not be centred: four stars
        // would run from -260 to 130.
        const int fromMiddle = i - kRateStars / 2;  // whole stars: the middle one sits at 0
        Art("Star", stars.transform(), Kind::Star, {110, 110}, {static_cast<float>(fromMiddle) * 130.0f, 0});
    }
    Bilingual(s.languages, "Ask", card, "A few stars tell us how we are doing", "给我们打几颗星吧", 42, {820, 70},
              {0, 20}, kSoftText);
    ui::Button& rate =
        PillButton(s.languages, "RateBtn", card, kButton, {0, -110}, kGoButton, Kind::Star, "RATE US", "去评分");
    OnClick(rate, [self = engine::Handle<RatePanel>(&panel)] {
        if (self) self->JumpToRate();
    });
    ui::Button& later = PillButton(s.languages, "CloseBtn", card, kSmallButton, {0, -240}, kQuietButton, Kind::Close,
                                   "LATER", "以后再说");
    OnClick(later, [self = engine::Handle<RatePanel>(&panel)] {
        if (self) self->Close();
    });
    // Placed on the body because the root stays active during the ride: the focus and the back
    // action should exist only while the card is up. Back does the same as the LATER button.
    auto& navigator = s.body.AddComponent<ui::FocusNavigator>();
    navigator.first = &rate;
    navigator.onBack.AddListener([self = engine::Handle<RatePanel>(&panel)] {
        if (self) self->Close();
    });
    auto& slide = s.body.AddComponent<PanelUILayer>();
    slide.enter = AniDir::Up;
    slide.exit = AniDir::Down;
    s.body.SetActive(false);
    s.mask.SetActive(false);
    s.root.gameObject().SetActive(true);
    return panel;
}

// A guide panel over the controls: the mask with its hole, the hint and the pointing hand.
GameObject& GuideScreen(engine::Transform& canvas, ui::Canvas& surface, const char* name,
                        const engine::Handle<GameObject>& control, const char* english, const char* chinese,
                        Vec2 hintAt, Vec2 handFrom, Vec2 handTo) {
    // Covers the whole canvas, so the dimming reaches everywhere except the hole cut for the
    // control.
    ui::RectTransform& root = Cover(name, canvas);
    auto& languages = root.gameObject().AddComponent<LanguageLocalization>();
    auto& mask = root.gameObject().AddComponent<ui::CutoutMask>();
    mask.color = engine::Color{0, 0, 0, 0.66f};
    // Both hole shapes sit on the same object as the mask, and the controller is added after them,
    // so they already exist when it is created.
    root.gameObject().AddComponent<RectGuide>();
    root.gameObject().AddComponent<CircleGuide>();
    root.gameObject().AddComponent<GuideController>();
    auto& panel = root.gameObject().AddComponent<GuidePanel>();
    panel.guideController = root.gameObject().GetComponent<GuideController>();
    panel.canvas = &surface;
    // The control's handle may be empty; showBtn then stays unset and the panel is still built.
    if (control) panel.showBtn = control->GetComponent<ui::RectTransform>();
    ui::RectTransform& plate = Box("Hint", root.transform(), {820, 120}, hintAt);
    auto& back = plate.gameObject().AddComponent<ui::Image>();
    back.shape = ui::Image::Shape::RoundedRectangle;
    back.cornerRadius = 60;
    back.color = engine::Color::Bytes(14, 20, 32, 220);
    back.raycastTarget = false;
    Bilingual(languages, "Text", plate.transform(), english, chinese, 52, {780, 110}, {}, kGoldText);
    // An invisible marker for the end of the hand's glide. It is a sibling of the hand, not a
    // child, since a child would move along with it and the end would never be reached.
    ui::RectTransform& end = Box("HandEnd", root.transform(), {10, 10}, handTo);
    ScreenArt& hand = Art("Hand", root.transform(), Kind::Hand, {150, 150}, handFrom);
    auto& glide = hand.gameObject().AddComponent<GuideAni>();
    glide.endPosTr = &end.gameObject();
    // Starts disabled so that the hand does not tap while it glides; GuideAni is given the
    // component to switch it.
    auto& tap = hand.gameObject().AddComponent<GuideTap>();
    tap.SetEnabled(false);
    glide.aniMator = &tap;
    root.gameObject().SetActive(false);
    return root.gameObject();
}

// Adds the restart button and the level badge to the controls panel. The button is passed back for
// ShortcutKeys, and the badge's number label goes to the flow.
void HudExtras(InputPanel& inputPanel, UIManager& flow, LanguageLocalization& languages, ui::Button*& restart) {
    engine::Transform& panel = inputPanel.transform();
    // Beside the pause button and shown with it.
    ui::RectTransform& box = Box(kRestartButton, panel, {kHudButton, kHudButton}, kHudRestartAt, {0, 1});
    auto& face = box.gameObject().AddComponent<ControlIcon>();
    face.kind = ControlIcon::Kind::Face;
    face.accent = engine::Color::Bytes(255, 255, 255, 200);
    Art("Glyph", box.transform(), Kind::Restart, {kHudButton * 0.62f, kHudButton * 0.62f});
    restart = &box.gameObject().AddComponent<ui::Button>();
    restart->transition = ui::Selectable::Transition::None;
    OnClick(*restart, [flow = engine::Handle<UIManager>(&flow)] {
        if (flow) flow->Restart("用户点击-重新开始");
    });
    // As a child of the pause button the box follows its visibility. The false keeps the local
    // values, which were measured from the panel's corner, so anchors and position are set anew:
    // 240 - 100 puts it 140 units right of the pause button's middle, at the same height. Without
    // a pause button it stays at the corner position.
    if (inputPanel.StopBtnObj) {
        box.transform().SetParent(&inputPanel.StopBtnObj->transform(), false);
        box.anchorMin = box.anchorMax = {0.5f, 0.5f};
        box.SetAnchoredPosition({kHudRestartAt.x - 100, 0});
    }

    ui::RectTransform& badge = Box("LevelBadge", panel, {220, 84}, kLevelBadgeAt, {0, 1});
    auto& plate = badge.gameObject().AddComponent<ui::Image>();
    plate.shape = ui::Image::Shape::RoundedRectangle;
    plate.cornerRadius = 42;
    plate.color = engine::Color::Bytes(14, 20, 30, 160);
    plate.raycastTarget = false;
    Bilingual(languages, "Caption", badge.transform(), "LEVEL", "关卡", 34, {120, 80}, {-40, 0}, kSoftText);
    // A plain label, since a number reads the same in both languages. The caption spans -100 to 20
    // and the number 15 to 105, so both fit the 220-wide plate.
    flow.leveltxt = &Label("LevelTxt", badge.transform(), "1", 48, {90, 80}, {60, 0});
}

}  // namespace

// Call this once per canvas, after its InputPanel exists: a second call would add another
// UIManager and another set of screens. The panel is looked up by name, and without it the restart
// button, the level badge and the guides are skipped while the other screens are still built.
void BuildFlowScreens(GameObject& canvas, const FlowScreenOptions& options) {
    engine::Transform& surface = canvas.transform();
    auto* uiCanvas = canvas.GetComponent<ui::Canvas>();
    engine::Transform* panelObject = surface.Find("InputPanel");
    InputPanel* inputPanel = panelObject ? panelObject->gameObject().GetComponent<InputPanel>() : nullptr;

    // Created before the screens because their buttons take handles to it; its own links to the
    // panels are filled in near the end.
    auto& flow = canvas.AddComponent<UIManager>();
    auto& hudLanguages = canvas.AddComponent<LanguageLocalization>();
    flow.inputPanel = inputPanel;
    ui::Button* hudRestart = nullptr;
    if (inputPanel) HudExtras(*inputPanel, flow, hudLanguages, hudRestart);

    GameObject& winBanner = WinBanner(surface);
    LoseAni& lose = CrashPicture(surface);
    RevivePanel& revive = ReviveOffer(surface, flow);
    GameObject* failShot = nullptr;
    GameOverPanel& loss = LossScreen(surface, flow, options, failShot);
    TimeOverPanel& timeOut = TimeOutScreen(surface, flow);

    // Built this early because the reward screens take both pop-ups as arguments. That leaves them
    // beneath the screens made later, which the SetAsLastSibling calls below correct.
    GameObject& success = PopUp("WatchVideoSuccessMsg", surface);
    GameObject& fail = PopUp("WatchVideoFailMsg", surface);
    RewardScreens rewards = BuildRewardScreens(surface, success, fail);

    ui::Button* resume = nullptr;
    ui::Button* pauseRestart = nullptr;
    StopPanel& stop = PauseScreen(surface, flow, options, resume, pauseRestart);
    RatePanel& rate = RateScreen(surface);

    // The tutorial's panels come over everything but the pop-ups.
    GameObject* throttleGuide = nullptr;
    // Both guides stay null when there is no controls panel or canvas component, and TutorialSetup
    // then receives the nulls.
    GameObject* turnGuide = nullptr;
    if (inputPanel && uiCanvas) {
        // The hands end with their fingertips on the buttons (bottom right and bottom left).
        throttleGuide =
            &GuideScreen(surface, *uiCanvas, "GuidePanelSpeedUp", inputPanel->SpeedUpBtnObj,
                         "Hold the throttle to ride!", "按住油门出发！", {0, 120}, {420, -160}, {740, -440});
        turnGuide = &GuideScreen(surface, *uiCanvas, "GuidePanelRotateCW", inputPanel->RotatingCWBtnObj,
                                 "Tap to lean forward!", "点击向前倾！", {0, 120}, {-150, -160}, {-490, -420});
        // The throttle button is told about its own guide only; the masks of both guides go to
        // HeldControls.
        if (auto* throttle =
                inputPanel->SpeedUpBtnObj ? inputPanel->SpeedUpBtnObj->GetComponent<SpeedUpBtn>() : nullptr)
            throttle->guidePanel = throttleGuide;
        if (auto* held = inputPanel->gameObject().GetComponent<HeldControls>()) {
            for (GameObject* guide : {throttleGuide, turnGuide})
                held->masks.emplace_back(guide->GetComponent<ui::CutoutMask>());
        }
        inputPanel->stopPanel = &stop.gameObject();
    }
    // Runs after the last screen is built, so the messages lie above all of them. A screen added
    // to the canvas further down would cover them again.
    success.transform().SetAsLastSibling();
    fail.transform().SetAsLastSibling();

    auto& tutorial = canvas.AddComponent<TutorialSetup>();
    tutorial.inputPanel = inputPanel;
    tutorial.throttleGuide = throttleGuide;
    tutorial.turnGuide = turnGuide;

    // The snapshot camera, at the scene's root: the win and crash pictures come from it.
    GameObject& shotCamera = GameObject::Create(WinAni::kScreenShotCamera);
    // Keeps this second camera's view off the screen; it is there only to take pictures.
    shotCamera.AddComponent<engine::Camera>().drawsToScreen = false;
    auto& shot = shotCamera.AddComponent<ScreenShot>();
    // The win picture belongs to the reward screens and the crash picture to the loss screen.
    // Either may be absent, and its target is then left unset.
    if (rewards.winScreenShot) shot.WinScreenShot = rewards.winScreenShot->GetComponent<ui::RawImage>();
    if (failShot) shot.FailScreenShot = failShot->GetComponent<ui::RawImage>();

    // Lives on the canvas rather than on the banner, which waits inactive.
    auto& win = canvas.AddComponent<WinAni>();
    win.bk = &winBanner;
    win.finishPanel = rewards.finishPanel;
    win.LevelRewardPanel = &rewards.levelRewardPanel->gameObject();
    win.losePanel = &lose.gameObject();

    // The crash picture knows both the revive offer and the loss screen, and the revive offer
    // knows the loss screen too, so either can lead on to it.
    lose.gameOverPanel = &loss;
    lose.revivePanel = &revive.gameObject();
    revive.gameOverPanel = &loss;
    timeOut.watchVideoSuccessMsg = &success;
    timeOut.watchVideoFailMsg = &fail;

    flow.loseAni = &lose.gameObject();
    flow.winAni = &win;
    flow.timeOverPanel = &timeOut.gameObject();
    flow.gameOverPanel = &loss;
    flow.watchVideoSuccessMsg = &success;
    flow.watchVideoFailMsg = &fail;
    flow.revivePanel = &revive.gameObject();
    if (rewards.finishPanel && rewards.finishPanel->watchBtn) {
        if (auto* watch = rewards.finishPanel->watchBtn->GetComponent<ui::Button>())
            OnClick(*watch, [] { RideWatch::Watch(); });
    }
    if (rewards.nextButton) {
        OnClick(*rewards.nextButton, [self = engine::Handle<UIManager>(&flow)] {
            if (self) self->NextLevel();
        });
    }

    auto& keys = canvas.AddComponent<ShortcutKeys>();
    keys.uiManager = &flow;
    keys.resumeButton = resume;
    keys.ratePanel = &rate;
    if (inputPanel && inputPanel->StopBtnObj) keys.pauseButton = inputPanel->StopBtnObj->GetComponent<ui::Button>();
    // Pause and ride restarts were handed out by their builders; the other two are found by path.
    // "bk" is the card's body and the second part must equal kRestartButton, so renaming that
    // constant means changing these strings as well. The ride's entry is null when there is no
    // controls panel.
    keys.restartButtons = {
        pauseRestart, loss.transform().Find("bk/RestartBtn")->gameObject().GetComponent<ui::Button>(),
        timeOut.transform().Find("bk/RestartBtn")->gameObject().GetComponent<ui::Button>(), hudRestart};
    // Every screen in the game's language from the start, not only from its first showing.
    for (LanguageLocalization* languages : canvas.GetComponentsInChildren<LanguageLocalization>(true))
        languages->Apply();
}

}  // namespace game
