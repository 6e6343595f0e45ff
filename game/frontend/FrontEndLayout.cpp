/*
 * Builds the menu and loading screens in code as trees of UI objects and wires their components
 * together. BuildFrontEndScreens makes the canvas, backdrop, pop-ups and reward panel, then the
 * main menu, then the level, shop and wheel pages, which need the menu to exist, and hides those
 * pages. The click handlers set here reach their screen through handles they check first, so a
 * click does nothing once the screen is gone. Within a canvas later siblings draw over earlier
 * ones, so the order of building matters. BuildLoadingScreen stands apart, on a canvas of its own.
 */
#include "game/frontend/FrontEndLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "game/art/ScreenArt.h"
#include "game/frontend/FrontEndArt.h"
#include "game/frontend/LoadPanel.h"
#include "game/frontend/NewMainPanel.h"
#include "game/frontend/NewSelectPanel.h"
#include "game/frontend/RewardPanel.h"
#include "game/frontend/ScreenParts.h"
#include "game/frontend/ScrollRectSnapController.h"
#include "game/frontend/SetPanel.h"
#include "game/language/LanguageLocalization.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using Kind = ScreenArt::Kind;
namespace ui = engine::ui;
using namespace screens;
using namespace frontend_layout;

namespace {

// The canvas follows the screen's height: a narrower screen loses width at the sides, so what
// must always show sits within 700 units of the middle or is anchored to an edge.
constexpr float kMatchHeight = 1;
// Anchors are fractions of the parent with y upwards. Positions count from the anchor, so an
// object on the right edge needs a negative x and one at the top a negative y.
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr float kCornerButton = 130;
constexpr Vec2 kBigButton{460, 150};
constexpr Vec2 kSideButton{380, 120};
constexpr float kSideButtonInset = 230;  // canvas units from the screen's edge to a side button's middle
constexpr Vec2 kLevelButton{200, 260};
constexpr float kLevelStep = 220;  // canvas units between two level buttons of a page
constexpr float kPageStep = 1400;  // canvas units between two pages
constexpr engine::Color kTitleColour = engine::Color::Bytes(255, 214, 80);
constexpr float kIslandY = -390;  // canvas units: under the side buttons, beside PLAY
// Bikes that late reward bands hand out, so that the videos are a real short cut.
constexpr IslandPlace kIslands[] = {{18, 26, kLeft, {kSideButtonInset, kIslandY}},
                                    {3, 61, kRight, {-kSideButtonInset, kIslandY}}};

GameObject& BuildDrawer(engine::Transform& page, GameObject& mainMenu) {
    // Under the settings button, out of sight to the left until the button slides it out; the
    // switches stand under the button, the services' privacy widget beside them.
    constexpr Vec2 kDrawer{340, 300};
    constexpr float kSwitchX = -80;
    // The small box marks the closed place and the drawer sits at its middle. Slid right by
    // kDrawerOpenX, the drawer is centred 180 from the left edge and, being 340 wide, spans 10 to
    // 350. Its top is at -180, just below the settings button, which ends at -165.
    ui::RectTransform& anchor = Box("SetAnchor", page, {10, 10}, {180 - NewMainPanel::kDrawerOpenX, -330}, kTopLeft);
    ui::RectTransform& drawer = Box("SetContent", anchor.transform(), kDrawer);
    Art("Card", drawer.transform(), Kind::Card, kDrawer, {}, kPauseAccent);
    auto& set = drawer.gameObject().AddComponent<SetPanel>();
    set.mainPanel = &mainMenu;
    ui::Button& sound = RoundButton("SoundBtn", drawer.transform(), 120, {kSwitchX, 70}, kPauseAccent, Kind::Speaker);
    // The mark is a child of its button, so it draws over the glyph and moves along with it.
    set.soundBanned = &Art("soundBanned", sound.transform(), Kind::Banned, {120, 120}).gameObject();
    ui::Button& music = RoundButton("MusicBtn", drawer.transform(), 120, {kSwitchX, -70}, kPauseAccent, Kind::Music);
    set.musicBanned = &Art("musicBanned", music.transform(), Kind::Banned, {120, 120}).gameObject();
    // The handlers keep a handle and not a reference, because a handle can tell that the panel has
    // been destroyed.
    engine::Handle<SetPanel> self(&set);
    OnClick(sound, [self] {
        if (self) self->SoundBtnClick();
    });
    OnClick(music, [self] {
        if (self) self->MusicBtnClick();
    });
    drawer.gameObject().SetActive(false);
    return drawer.gameObject();
}

// Builds one level's card with its number, stars, padlock and arrow, and hands their objects to
// the LevelGridOne on it. The card's place depends on `index` alone: 2 is the middle, so 0 to 4
// stand at -440, -220, 0, 220 and 440. The caller sets the level number on the returned grid.
LevelGridOne& BuildLevelButton(engine::Transform& list, int index, NewSelectPanel& select) {
    ScreenArt& card = Art("LevelGrid" + std::to_string(index), list, Kind::Card, kLevelButton,
                          {(static_cast<float>(index) - 2) * kLevelStep, 0}, kWinAccent);
    // The card itself must catch the pointer, as it is the button's target graphic.
    card.raycastTarget = true;
    auto& button = card.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &card;
    auto& grid = card.gameObject().AddComponent<LevelGridOne>();
    grid.selectPanel = &select;
    grid.lightFrame = &Art("LightFrame", card.transform(), Kind::Ribbon, {160, 16}, {0, 113}, kWinAccent).gameObject();
    grid.number = &Label("LevelNum", card.transform(), "1", 96, {200, 120}, {0, 30});
    ui::RectTransform& stars = Box("StarList", card.transform(), {200, 60}, {0, -70});
    for (int i = 0; i < 3; ++i) {
        // The three places are at -60, 0 and 60. Slot and star share one place with the star on
        // top, so hiding a star uncovers its empty slot.
        const Vec2 at{(static_cast<float>(i) - 1) * 60, 0};
        Art("Slot" + std::to_string(i), stars.transform(), Kind::StarSlot, {54, 54}, at);
        grid.starList[static_cast<size_t>(i)] =
            &Art("Star" + std::to_string(i), stars.transform(), Kind::Star, {54, 54}, at).gameObject();
    }
    grid.StarList = &stars.gameObject();
    // The padlock takes the same place as the stars, so the two would overlap if both were shown.
    ui::RectTransform& lock = Box("LockImg", card.transform(), {90, 90}, {0, -70});
    lock.gameObject().AddComponent<FrontEndArt>().kind = FrontEndArt::Kind::Lock;
    // The padlock lies over the card and would otherwise catch presses meant for the button.
    lock.gameObject().GetComponent<FrontEndArt>()->raycastTarget = false;
    grid.lockImg = &lock.gameObject();
    ScreenArt& arrow = Art("ChoseArrow", card.transform(), Kind::Play, {70, 70}, {0, 165}, kWinAccent);
    // A quarter turn clockwise makes the play triangle point down at the card. At 70 high and
    // centred on 165, it rests on the card's top edge at 130.
    arrow.transform().SetLocalEulerAngles({0, 0, -90});
    grid.ChoseArrow = &arrow.gameObject();
    engine::Handle<LevelGridOne> self(&grid);
    OnClick(button, [self] {
        // The level is read at the click and not captured here, because the caller sets selfLevel
        // only after this function has returned.
        if (self && self->selectPanel) self->selectPanel->LoadScene(self->selfLevel);
    });
    return grid;
}

ui::Button& StepButton(const char* name, engine::Transform& page, Vec2 anchor, float x, bool back) {
    ScreenArt& face = Art(name, page, Kind::Button, {120, 120}, {x, 0}, kPauseAccent);
    face.raycastTarget = true;
    Box("Arrow", face.transform(), {80, 80}).gameObject().AddComponent<FrontEndArt>().kind = FrontEndArt::Kind::Arrow;
    // The arrow is drawn pointing right, so half a turn makes it point back.
    if (back) face.transform().Find("Arrow")->SetLocalEulerAngles({0, 0, 180});
    // With both anchors at one point, x counts from that edge of the page: 100 on the left and
    // -100 on the right keep the buttons inside on a screen of any width.
    face.rectTransform().anchorMin = face.rectTransform().anchorMax = anchor;
    auto& button = face.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &face;
    // Keys and controllers page with the arrows across the levels and the shoulder buttons.
    button.navigable = false;
    return button;
}

GameObject& BuildLevelSelect(engine::Transform& canvas, GameObject& mainMenu) {
    Page p = MakePage(canvas, "NewSelectPanel", "SELECT LEVEL", "选择关卡");
    auto& select = p.root.AddComponent<NewSelectPanel>();
    select.returnTo = &mainMenu;
    engine::Handle<NewSelectPanel> self(&select);
    OnClick(BackButton(p.root.transform()), [self] {
        if (self) self->Close();
    });
    // The back key or controller button does the same as the close button on screen.
    p.navigator.onBack.AddListener([self] {
        if (self) self->Close();
    });

    ui::RectTransform& view = Box("Scroll View", p.root.transform(), {kPageStep, 420}, {0, -20});
    // A fully transparent image gives the view a surface to catch drags that start between the
    // level buttons.
    auto& viewHit = view.gameObject().AddComponent<ui::Image>();
    viewHit.color = engine::Color{0, 0, 0, 0};
    auto& scroll = view.gameObject().AddComponent<ui::ScrollRect>();
    scroll.vertical = false;
    // The scroll rect must not pull the content back by itself, since the snap controller decides
    // where it comes to rest.
    scroll.movementType = ui::ScrollRect::MovementType::Unrestricted;
    ui::RectTransform& content = Box("Content", view.transform(), {kPageStep, 420});
    scroll.content = &content;
    scroll.viewport = &view;
    auto& pages = content.gameObject().AddComponent<ScrollRectSnapController>();
    // A cell is as wide as the view, so one page fills it and the neighbours lie outside.
    pages.cellSizeX = kPageStep;
    pages.scroll = &scroll;
    pages.navigator = &p.navigator;
    const int levels = GlobalValuesManager::PlayableLevelCount();
    // Rounds up so that a part-filled last page counts: with five to a page, 12 levels give (12 +
    // 4) / 5 = 3 pages. No levels give no pages.
    const int pageCount = (levels + NewSelectPanel::kLevelsPerPage - 1) / NewSelectPanel::kLevelsPerPage;
    int level = 1;
    for (int page = 1; page <= pageCount; ++page) {
        ui::RectTransform& item = Box("Page" + std::to_string(page), content.transform(), {kPageStep, 420});
        ui::RectTransform& scene = Box("Scene" + std::to_string(page), item.transform(), {kPageStep, 420});
        ui::RectTransform& list = Box("LevelList", scene.transform(), {kPageStep, 420});
        // `level` runs on across the pages while `i` starts again on each. A short last page fills
        // from the left and isn't centred.
        for (int i = 0; i < NewSelectPanel::kLevelsPerPage && level <= levels; ++i, ++level)
            BuildLevelButton(list.transform(), i, select).selfLevel = level;
        pages.listOfCharacters.emplace_back(&item.gameObject());
    }
    pages.backwardButton = &StepButton("BackwardBtn", p.root.transform(), kLeft, 100, true);
    pages.forwardButton = &StepButton("ForwardBtn", p.root.transform(), kRight, -100, false);
    engine::Handle<ScrollRectSnapController> list(&pages);
    OnClick(*pages.backwardButton, [list] {
        if (list) list->BackwardButtonPressed();
    });
    OnClick(*pages.forwardButton, [list] {
        if (list) list->ForwardButtonPressed();
    });
    ui::Text& pageText = Label("PageTxt", p.root.transform(), "", 44, {400, 70}, {0, -330}, kSoftText);
    engine::Handle<ui::Text> pageLabel(&pageText);
    // Pages count from 0 here and from 1 on the label, so page 0 of 3 reads "1 / 3". The page
    // count is captured by value and stays as it was when the screen was built.
    pages.onPageChanged = [pageLabel, pageCount](int page) {
        if (pageLabel) pageLabel->text = std::to_string(page + 1) + " / " + std::to_string(pageCount);
    };
    // Keys and controllers can move the focus to a level on a page out of view, so the list
    // follows the focus. A null focus leaves the page as it is.
    p.navigator.onFocusChanged.AddListener([list](ui::Selectable* focused) {
        if (list && focused) list->ShowPageOf(focused->gameObject());
    });
    // Build comes after the page list, the step buttons and the page callback are set, so it can
    // rely on all of them.
    pages.Build();
    select.pages = &pages;
    select.navigator = &p.navigator;
    return p.root;
}

// Builds the main menu page and its buttons. The level, shop and wheel pages don't exist yet: the
// handlers go through the menu component, and BuildFrontEndScreens fills in its panel fields
// afterwards.
NewMainPanel& BuildMainMenu(engine::Transform& canvas, const Parts& parts, RewardPanel& reward) {
    // Empty titles leave out the ribbon, as the large game title below takes its place.
    Page p = MakePage(canvas, "NewMainPanel", "", "");
    engine::Transform& page = p.root.transform();
    auto& menu = p.root.AddComponent<NewMainPanel>();
    menu.watchVideoSuccessMsg = &parts.successMsg;
    menu.watchVideoFailMsg = &parts.failMsg;
    menu.rewardPanel = &reward;
    ui::Text& title = Label("Title", page, "NITRORIDGE", 110, {1000, 150}, {0, 340}, kTitleColour);
    title.outline = true;
    title.outlineColor = engine::Color::Bytes(90, 40, 10, 230);
    title.outlineWidth = 5;

    // CoinBar fills in both pointers, so they may be used only after the call.
    GameObject* icon = nullptr;
    ui::Button* more = nullptr;
    menu.cointxt = &CoinBar(page, icon, more);
    menu.coinIcon = icon;
    engine::Handle<NewMainPanel> self(&menu);
    OnClick(*more, [self] {
        if (self) self->WatchVideoToGetCoin();
    });

    ScreenArt& bike = Art("SkinShowImg", page, Kind::Bike, {560, 280}, {0, 60});
    menu.bikePicture = &bike;

    ui::Button& play =
        PillButton(p.languages, "StartGameBtn", page, kBigButton, {0, -300}, kGoButton, Kind::Play, "PLAY", "开始游戏");
    OnClick(play, [self] {
        if (self) self->StartGame();
    });
    // The focus starts on PLAY, so a controller can start a game without moving first.
    p.navigator.first = &play;
    ui::Button& levels = PillButton(p.languages, "LevelBtn", page, kSideButton, {-kSideButtonInset, -20}, kPauseAccent,
                                    Kind::Next, "LEVELS", "关卡");
    ui::Button& shop = PillButton(p.languages, "ShopBtn", page, kSideButton, {-kSideButtonInset, -170}, kWinAccent,
                                  Kind::Bike, "BIKES", "车库");
    ui::Button& wheel = PillButton(p.languages, "TurntableBtn", page, kSideButton, {kSideButtonInset, -20},
                                   kVideoButton, Kind::Coin, "SPIN", "转盘");
    ui::Button& battle = PillButton(p.languages, "MatchBtn", page, kSideButton, {kSideButtonInset, -170}, kFailAccent,
                                    Kind::Burst, "BATTLE", "对战");
    // The buttons were placed from the page's middle; here they move to the left edge, so a
    // narrower screen doesn't cut them off. x becomes the inset, which leaves 230 - 190 = 40 units
    // free beside a button 380 wide, and y stays because the anchor is still at mid height.
    for (ui::Button* side : {&levels, &shop}) {
        auto* box = side->gameObject().GetComponent<ui::RectTransform>();
        box->anchorMin = box->anchorMax = kLeft;
        box->SetAnchoredPosition({kSideButtonInset, box->anchoredPosition().y});
    }
    // The same on the right edge, where the inset must be negative to point into the page.
    for (ui::Button* side : {&wheel, &battle}) {
        auto* box = side->gameObject().GetComponent<ui::RectTransform>();
        box->anchorMin = box->anchorMax = kRight;
        box->SetAnchoredPosition({-kSideButtonInset, box->anchoredPosition().y});
    }
    // Two locked bikes for three videos each, in the bottom corners beside PLAY.
    for (const IslandPlace& place : kIslands) {
        BuildSkinIsland(page, p.languages, parts, place);
    }
    OnClick(levels, [self] {
        if (self) self->ShowSelectPanel();
    });
    OnClick(shop, [self] {
        if (self) self->ShowShopPanel();
    });
    OnClick(wheel, [self] {
        if (self) self->ShowTurntablePanel();
    });
    OnClick(battle, [self] {
        if (self) self->ShowMatchPanel();
    });

    ui::Button& settings = RoundButton("SetBtn", page, kCornerButton, {100, -100}, kPauseAccent, Kind::Speaker);
    // The round button comes with a glyph of its own; it is switched off and the gear drawn in its
    // place.
    settings.transform().Find("Glyph")->gameObject().SetActive(false);
    ui::RectTransform& gear = Box("Gear", settings.transform(), {84, 84}, {0, 2});
    gear.gameObject().AddComponent<FrontEndArt>().kind = FrontEndArt::Kind::Gear;
    // Lets presses on the gear through to the button beneath.
    gear.gameObject().GetComponent<FrontEndArt>()->raycastTarget = false;
    auto* settingsBox = settings.gameObject().GetComponent<ui::RectTransform>();
    settingsBox->anchorMin = settingsBox->anchorMax = kTopLeft;
    OnClick(settings, [self] {
        if (self) self->SetBtnClick();
    });
    // Added last, so the drawer draws over the menu's other parts when it slides out.
    menu.setContent = &BuildDrawer(page, menu.gameObject());
    // SetBtnClick also opens the drawer, so without the check on openSetPanel the back key would
    // open it when closed.
    p.navigator.onBack.AddListener([self] {
        if (self && self->openSetPanel) self->SetBtnClick();
    });
    return menu;
}

}  // namespace

namespace frontend_layout {

// Lays out what the pages share: a root covering the canvas, the language switcher, the focus
// navigator and, given a title, a ribbon at the top. `english` must not be null, since its first
// character decides about the ribbon; an empty string leaves it out.
Page MakePage(engine::Transform& canvas, const char* name, const char* english, const char* chinese) {
    ui::RectTransform& root = Cover(name, canvas);
    auto& languages = root.gameObject().AddComponent<LanguageLocalization>();
    auto& navigator = root.gameObject().AddComponent<ui::FocusNavigator>();
    if (*english) {
        ScreenArt& ribbon = Art("Ribbon", root.transform(), Kind::Ribbon, {600, 130}, {0, 450}, kWinAccent);
        Bilingual(languages, "Title", ribbon.transform(), english, chinese, 60, {500, 110}, {0, 8});
    }
    return {root.gameObject(), languages, navigator};
}

// Builds the balance display in the top right corner. The counter is the return value, and the
// icon and video button come back through the reference parameters. The bar is 360 wide and
// centred 220 from the right edge, so 40 units stay free there.
ui::Text& CoinBar(engine::Transform& page, GameObject*& icon, ui::Button*& more) {
    // Clear of a page's title ribbon on a 4:3 screen.
    ui::RectTransform& bar = Box("CoinBar", page, {360, 100}, {-220, -90}, kTopRight);
    Art("Plate", bar.transform(), Kind::Card, {360, 100}, {}, kWinAccent);
    icon = &Art("CoinIcon", bar.transform(), Kind::Coin, {80, 80}, {-130, 0}).gameObject();
    ui::Text& text = Label("CoinTxt", bar.transform(), "0", 56, {190, 90}, {-5, 0}, kGoldText);
    more = &RoundButton("CoinVideoBtn", bar.transform(), 86, {130, 0}, kVideoButton, Kind::Video);
    return text;
}

// Puts the button in the top left corner, where the main menu has its settings button. It does
// nothing until the caller adds a click handler.
ui::Button& BackButton(engine::Transform& page) {
    ui::Button& back = RoundButton("CloseBtn", page, kCornerButton, {100, -100}, kQuietButton, Kind::Home);
    auto* box = back.gameObject().GetComponent<ui::RectTransform>();
    box->anchorMin = box->anchorMax = kTopLeft;
    return back;
}

}  // namespace frontend_layout

NewMainPanel& BuildFrontEndScreens(engine::Transform& parent) {
    ui::Canvas& canvas = ui::CreateCanvas("Canvas");
    canvas.transform().SetParent(&parent, false);
    if (auto* scaler = canvas.gameObject().GetComponent<ui::CanvasScaler>()) scaler->matchWidthOrHeight = kMatchHeight;
    engine::Transform& root = canvas.transform();
    // The first child of the canvas, so everything built later draws in front of it. It ignores
    // the pointer so as not to catch presses.
    ui::RectTransform& backdrop = Cover("Backdrop", root);
    auto& sky = backdrop.gameObject().AddComponent<FrontEndArt>();
    sky.kind = FrontEndArt::Kind::Backdrop;
    sky.raycastTarget = false;

    // Built hidden first so that the main menu can point at them; the pop-ups last, on top.
    GameObject& success = PopUp("watchVideoSuccessMsg", root);
    GameObject& fail = PopUp("watchVideoFailMsg", root);
    const Parts parts{root, success, fail};
    // Built before the menu and the shop because both are given a reference to it.
    RewardPanel& reward = BuildRewardPanel(parts);
    NewMainPanel& menu = BuildMainMenu(root, parts, reward);
    // Pages and menu point at each other: each page takes the finished menu as the place to return
    // to, and the menu's fields are filled as the pages are built.
    menu.selectPanel = &BuildLevelSelect(root, menu.gameObject());
    menu.shopPanel = &BuildShop(parts, reward, menu.gameObject());
    menu.turntablePanel = &BuildWheel(parts, menu.gameObject());
    // The pages are hidden only once they are fully built and wired, which leaves the main menu
    // showing.
    for (GameObject* screen : {menu.selectPanel.Get(), menu.shopPanel.Get(), menu.turntablePanel.Get()})
        screen->SetActive(false);
    // The coin-video screen over every page, then the pop-ups over it.
    reward.transform().SetAsLastSibling();
    // Each call moves its object to the very top, so the order counts: the fail message ends above
    // the success message, and both above the reward panel.
    success.transform().SetAsLastSibling();
    fail.transform().SetAsLastSibling();
    return menu;
}

// Builds the loading page with title, bike and progress bar. It returns the page and not its
// canvas, so a caller that hides the result leaves the canvas itself active.
GameObject& BuildLoadingScreen() {
    ui::Canvas& canvas = ui::CreateCanvas("LoadCanvas", 100);
    if (auto* scaler = canvas.gameObject().GetComponent<ui::CanvasScaler>()) scaler->matchWidthOrHeight = kMatchHeight;
    ui::RectTransform& page = Cover("LoadPanel", canvas.transform());
    auto& sky = page.gameObject().AddComponent<FrontEndArt>();
    sky.kind = FrontEndArt::Kind::Backdrop;
    ui::Text& title = Label("Title", page.transform(), "NITRORIDGE", 150, {1400, 200}, {0, 120}, kTitleColour);
    title.outline = true;
    title.outlineColor = engine::Color::Bytes(90, 40, 10, 230);
    title.outlineWidth = 6;
    Art("Bike", page.transform(), Kind::Bike, {360, 180}, {0, -120});
    ui::RectTransform& track = Box("LoadSlider", page.transform(), {900, 44}, {0, -330});
    auto& groove = track.gameObject().AddComponent<FrontEndArt>();
    groove.kind = FrontEndArt::Kind::Track;
    groove.accent = engine::Color::Bytes(10, 14, 24, 200);
    ui::RectTransform& fill = Box("Fill", track.transform(), {900, 44});
    // Stretching replaces the size given above, so the fill follows the groove. Both use the Track
    // shape, so at full width their round ends match.
    fill.StretchToParent();
    auto& bar = fill.gameObject().AddComponent<FrontEndArt>();
    bar.kind = FrontEndArt::Kind::Track;
    bar.accent = kWinAccent;
    auto& slider = track.gameObject().AddComponent<ui::Slider>();
    slider.fillRect = &fill;
    // The bar starts empty; FrontEndArt draws nothing for a box without width.
    slider.SetValue(0);
    auto& panel = page.gameObject().AddComponent<LoadPanel>();
    panel.loadSlider = &slider;
    return page.gameObject();
}

}  // namespace game
