/*
 * Builds the garage, the coin reward panel, the lucky spin page and the prize wheel template in
 * code, creating the objects and wiring them to the components that run them. Small helpers make
 * the shared pieces (drawn art, wheels, blockers, bike cards), and the Build functions place them
 * and store pointers in the panel's fields. Click and back handlers hold engine handles and test
 * them before each call, since they run long after the builder has returned. Order matters in the
 * garage: cards, sizes and the page callback must be in place before the snap controller's Build.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/art/BikeArt.h"
#include "game/art/ScreenArt.h"
#include "game/frontend/AttributePanel.h"
#include "game/frontend/BikeCatalogue.h"
#include "game/frontend/FrontEndArt.h"
#include "game/frontend/FrontEndLayout.h"
#include "game/frontend/MainCameraListMgr.h"
#include "game/frontend/RewardPanel.h"
#include "game/frontend/ScreenParts.h"
#include "game/frontend/ScrollRectSnapController.h"
#include "game/frontend/ShopPanel.h"
#include "game/frontend/ShopSceneBikeAni.h"
#include "game/frontend/SpinWheelManager.h"
#include "game/frontend/TurntablePanel.h"
#include "game/language/LanguageLocalization.h"
#include "game/state/GlobalValuesManager.h"

namespace game::frontend_layout {

using engine::GameObject;
using engine::Vec2;
using Kind = ScreenArt::Kind;
namespace ui = engine::ui;
using namespace screens;

namespace {

// At a step of 230, cards 210 wide stand 20 units apart at full size.
constexpr Vec2 kCardSize{210, 160};
constexpr float kCardStep = 230;  // canvas units between two bike cards
// Canvas units from the middle: the row of cards and what stands above it stay clear of a bottom
// banner (190 high) over the garage.
constexpr float kCardRowY = -250;
constexpr float kCardRowHeight = 180;
// Buttons 120 high centred here reach down to -120, which leaves 40 units above the card row's top
// edge at -160.
constexpr float kShopButtonY = -60;
// Cards whose bikes are drawn on each side of the selected one: those a 16:9 screen shows, and
// the one coming into view while the list glides half a card.
constexpr int kCardsDrawnEachSide = 5;
constexpr Vec2 kCellSize{64, 40};
// Cells 64 wide leave a gap of 10.
constexpr float kCellStep = 74;
constexpr engine::Color kDarkCell = engine::Color::Bytes(40, 48, 66, 230);
constexpr engine::Color kLitCell = engine::Color::Bytes(255, 196, 40);
constexpr engine::Color kFrameColour = engine::Color::Bytes(255, 250, 220);
constexpr float kWheelSize = 640;
constexpr float kSectorLabelRadius = 0.33f;  // of the wheel's size

// Makes a box with a FrontEndArt on it. The art ignores pointers, so it can lie over a button
// without taking its clicks.
FrontEndArt& Drawn(std::string name, engine::Transform& parent, FrontEndArt::Kind kind, Vec2 size, Vec2 at,
                   engine::Color accent = kWinAccent) {
    ui::RectTransform& box = Box(std::move(name), parent, size, at);
    auto& art = box.gameObject().AddComponent<FrontEndArt>();
    art.kind = kind;
    art.accent = accent;
    art.raycastTarget = false;
    return art;
}

// A wheel of sectors labelled counter-clockwise from the top (where the pointer is), label i at
// 360 / N × i degrees, so turning the wheel clockwise by that angle brings it under the pointer.
FrontEndArt& WheelWithPointer(std::string name, engine::Transform& page, const std::vector<std::string>& labels,
                              int fontSize) {
    // The labels are children of the disc and turn with it; the pointer is a child of the page and
    // stays still.
    FrontEndArt& disc = Drawn(std::move(name), page, FrontEndArt::Kind::Wheel, {kWheelSize, kWheelSize}, {0, -30});
    // The floor of 1 avoids a division by zero when there are no labels.
    const float step = 360.f / static_cast<float>(std::max<std::size_t>(1, labels.size()));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float turn = step * static_cast<float>(i);
        // Angles run counter-clockwise from the x axis, so 90 is the top. With six labels, label 1
        // has turn 60 and a = 150 degrees, which puts it at about {-183, 106}, up and to the left.
        const float a = (90 + turn) * engine::kDegToRad;
        const Vec2 at{kWheelSize * kSectorLabelRadius * std::cos(a), kWheelSize * kSectorLabelRadius * std::sin(a)};
        ui::Text& label =
            Label("Sector" + std::to_string(i), disc.transform(), labels[i], fontSize, {200, 70}, at, kText);
        // Turns the text with its sector, so whichever label reaches the pointer reads upright.
        label.transform().SetLocalEulerAngles({0, 0, turn});
    }
    // The disc's top edge is at -30 + 320 = 290 and the pointer's foot at 330 - 55 = 275, so the
    // tip overlaps the rim by 15.
    Drawn("Pointer", page, FrontEndArt::Kind::Pointer, {90, 110}, {0, kWheelSize / 2 + 10}, kFailAccent);
    return disc;
}

// An invisible layer that takes every pointer while it is up.
GameObject& Blocker(engine::Transform& parent) {
    ui::RectTransform& box = Cover("Mask", parent);
    box.gameObject().AddComponent<ui::Image>().color = engine::Color{0, 0, 0, 0};
    // Starts switched off; the panel that receives it as Mask decides when input is held back.
    box.gameObject().SetActive(false);
    return box.gameObject();
}

// Makes one card for a bike numbered from 1. It is left at the origin, because the snap
// controller's Build lays the cards out later.
NewBikeGrid& BuildBikeCard(engine::Transform& content, int bike, ShopPanel& shop) {
    ScreenArt& card = Art("NewBikeGrid" + std::to_string(bike), content, Kind::Card, kCardSize, {}, kPauseAccent);
    // The card has to receive pointers itself, being the graphic its button works through.
    card.raycastTarget = true;
    auto& button = card.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &card;
    auto& grid = card.gameObject().AddComponent<NewBikeGrid>();
    grid.skinIndex = bike;
    grid.price = BikeCatalogue::Price(bike);
    grid.shopPanel = &shop;
    grid.ChoseLight = &Art("ChoseLight", card.transform(), Kind::Ribbon, {190, 14}, {0, 70}, kWinAccent).gameObject();
    ScreenArt& model = Art("Bike", card.transform(), Kind::Bike, {180, 90}, {0, 10});
    model.bikeId = bike;
    // Bike 1 gets no animation, so with cards built in order bikeAni[0] belongs to bike 2 and
    // bikeAni[n] to bike n + 2.
    if (bike >= 2) shop.bikeAni.emplace_back(&ShopSceneBikeAni::AddTo(model.gameObject()));
    // Shade, padlock and price share this parent, so switching grid.Mask shows or hides all three
    // together.
    ui::RectTransform& lock = Box("Mask", card.transform(), kCardSize);
    lock.gameObject().AddComponent<ui::Image>().color = engine::Color{0, 0, 0, 0.45f};
    // Lets clicks through to the card, so a locked bike can still be chosen.
    lock.gameObject().GetComponent<ui::Image>()->raycastTarget = false;
    Drawn("Lock", lock.transform(), FrontEndArt::Kind::Lock, {56, 56}, {70, 45});
    Label("Price", lock.transform(), std::to_string(grid.price), 32, {180, 40}, {0, -55}, kGoldText);
    grid.Mask = &lock.gameObject();
    grid.EquipBtn =
        &Drawn("EquipBtn", card.transform(), FrontEndArt::Kind::Check, {50, 50}, {75, -50}, kGoButton).gameObject();
    engine::Handle<NewBikeGrid> self(&grid);
    OnClick(button, [self] {
        if (self) self->ChoseBike();
    });
    return grid;
}

}  // namespace

// Builds one labelled row of cells per attribute and fills the panel's grids and frames, indexed
// by attribute and then by cell. Both arrays must be complete, as each entry is set here once.
void BuildBars(AttributePanel& panel, LanguageLocalization& languages, engine::Transform& parent) {
    struct Row {
        const char* english;
        const char* chinese;
    };
    constexpr Row kRows[BikeCatalogue::kAttributes] = {
        {"TOP SPEED", "极速"}, {"ACCELERATION", "加速"}, {"NITRO", "氮气"}, {"GRIP", "抓地"}};
    for (int a = 0; a < BikeCatalogue::kAttributes; ++a) {
        // Rows go down by 90: row 0 is at 120 and row 2 at -60. The label stands 34 above that
        // line and the cells 10 below it.
        const float y = 120 - 90 * static_cast<float>(a);
        ui::Text& label = Bilingual(languages, "Label" + std::to_string(a), parent, kRows[a].english, kRows[a].chinese,
                                    34, {300, 50}, {-190, y + 34}, kSoftText);
        label.alignment = ui::Text::Anchor::MiddleLeft;
        // The Chinese text is a separate label that may be absent, and it needs the same alignment
        // to start at the same left edge.
        if (ui::Text* cn = ChineseTwin(label)) cn->alignment = ui::Text::Anchor::MiddleLeft;
        for (int c = 0; c < BikeCatalogue::kCells; ++c) {
            const Vec2 at{-190 + kCellStep * static_cast<float>(c), y - 10};
            // The dark slot is not handed to the panel. It stays in place under the lit cell, so
            // switching that cell off leaves an empty slot showing.
            Drawn("Slot" + std::to_string(a) + std::to_string(c), parent, FrontEndArt::Kind::Cell, kCellSize, at,
                  kDarkCell);
            panel.grids[static_cast<size_t>(a)][static_cast<size_t>(c)] =
                &Drawn("Cell" + std::to_string(a) + std::to_string(c), parent, FrontEndArt::Kind::Cell, kCellSize, at,
                       kLitCell)
                     .gameObject();
            panel.frames[static_cast<size_t>(a)][static_cast<size_t>(c)] =
                &Drawn("Frame" + std::to_string(a) + std::to_string(c), parent, FrontEndArt::Kind::Frame,
                       kCellSize + Vec2{12, 12}, at, kFrameColour)
                     .gameObject();
        }
    }
}

// Builds the reward panel as a cover over the canvas with its own language and focus components,
// since it is not made through MakePage. It is returned switched off.
RewardPanel& BuildRewardPanel(const Parts& parts) {
    ui::RectTransform& root = Cover("RewardPanel", parts.canvas);
    auto& languages = root.gameObject().AddComponent<LanguageLocalization>();
    auto& navigator = root.gameObject().AddComponent<ui::FocusNavigator>();
    auto& panel = root.gameObject().AddComponent<RewardPanel>();
    // The dimming layer is made before the body, so it comes earlier among the root's children.
    panel.mask = &Dim(root.transform());
    panel.watchVideoSuccessMsg = &parts.successMsg;
    panel.watchVideoFailMsg = &parts.failMsg;
    ui::RectTransform& body = Box("bk", root.transform(), {1000, 620}, {0, 20});
    Art("Card", body.transform(), Kind::Card, {1000, 620}, {}, kVideoButton);
    ScreenArt& ribbon = Art("Ribbon", body.transform(), Kind::Ribbon, {720, 130}, {0, 310}, kVideoButton);
    Bilingual(languages, "Title", ribbon.transform(), "FREE COINS", "免费金币", 60, {600, 110}, {0, 8});
    engine::Handle<RewardPanel> self(&panel);
    // Pairs each amount shown with the method that grants it, so the loop below builds both offers
    // alike. Keep the coins and the method of a row matched when changing one.
    const struct {
        float x;
        int coins;
        void (RewardPanel::*reward)();
    } kOffers[] = {{-230, RewardPanel::kBigCoins, &RewardPanel::RewardCoin},
                   {230, RewardPanel::kSmallCoins, &RewardPanel::RewardCoinTwo}};
    for (const auto& offer : kOffers) {
        Art("Coin" + std::to_string(offer.coins), body.transform(), Kind::Coin, {170, 170}, {offer.x, 90});
        Label("Amount" + std::to_string(offer.coins), body.transform(), std::to_string(offer.coins), 70, {360, 90},
              {offer.x, -40}, kGoldText);
        ui::Button& watch = PillButton(languages, "VideoBtn" + std::to_string(offer.coins), body.transform(),
                                       {360, 110}, {offer.x, -190}, kVideoButton, Kind::Video, "WATCH", "观看视频");
        // The method pointer is copied into the handler, because kOffers is gone by the time
        // anyone clicks.
        OnClick(watch, [self, reward = offer.reward] {
            if (self) ((*self).*reward)();
        });
        // Focus starts on the larger offer.
        if (offer.coins == RewardPanel::kBigCoins) navigator.first = &watch;
    }
    ui::Button& close = RoundButton("CloseBtn", body.transform(), 100, {450, 270}, kQuietButton, Kind::Close);
    OnClick(close, [self] {
        if (self) self->Close();
    });
    navigator.onBack.AddListener([self] {
        if (self) self->Close();
    });
    panel.bk = &body.gameObject();
    // Only the body is put in its hidden state here; the root is switched off separately below.
    PlaceHidden(body.gameObject());
    root.gameObject().SetActive(false);
    return panel;
}

namespace {

// The back button and Esc or B close the page's panel; its coin counter sits top right. Returns
// the counter's more-coins button.
template <typename Panel>
ui::Button& ClosingPageWithCoins(const Page& p, Panel& panel) {
    engine::Handle<Panel> self(&panel);
    auto close = [self] {
        if (self) self->Close();
    };
    // One handler serves both the on-screen button and the navigator's back action, so the two
    // ways out cannot drift apart.
    OnClick(BackButton(p.root.transform()), close);
    p.navigator.onBack.AddListener(close);
    GameObject* icon = nullptr;
    ui::Button* more = nullptr;
    // CoinBar fills icon and more through its arguments. It has to set more, which is dereferenced
    // on return.
    panel.cointxt = &CoinBar(p.root.transform(), icon, more);
    panel.coinIcon = icon;
    return *more;
}

}  // namespace

// Builds the garage page and returns its root. The reward panel and main menu are built beforehand
// and linked here, so both must exist first.
GameObject& BuildShop(const Parts& parts, RewardPanel& reward, GameObject& mainMenu) {
    Page p = MakePage(parts.canvas, "ShopPanel", "GARAGE", "车库");
    engine::Transform& page = p.root.transform();
    auto& shop = p.root.AddComponent<ShopPanel>();
    shop.returnTo = &mainMenu;
    shop.rewardPanel = &reward;
    shop.watchVideoSuccessMsg = &parts.successMsg;
    shop.watchVideoFailMsg = &parts.failMsg;
    engine::Handle<ShopPanel> self(&shop);
    OnClick(ClosingPageWithCoins(p, shop), [self] {
        if (self) self->WatchVideoToGetCoin();
    });

    ScreenArt& picture = Art("ShowBike", page, Kind::Bike, {600, 300}, {-300, 225});
    shop.bikePicture = &picture;
    // Starts empty, as do the picture's bike and the price of "0" below; they are the shop panel's
    // to fill once a bike is displayed.
    shop.bikeName = &Label("BikeName", page, "", 54, {600, 70}, {-300, 40}, kText);

    ui::RectTransform& bars = Box("AttributePanel", page, {500, 400}, {380, 130});
    auto& attributes = bars.gameObject().AddComponent<AttributePanel>();
    BuildBars(attributes, p.languages, bars.transform());
    shop.attributePanel = &attributes;

    ui::Button& buy = PillButton(p.languages, "BuyBtn", page, {400, 120}, {-520, kShopButtonY}, kWinAccent, Kind::Coin,
                                 "BUY", "购买");
    shop.BuyBtnPriceTxt = &Label("BuyBtnPriceTxt", buy.transform(), "0", 40, {200, 50}, {60, -80}, kGoldText);
    ui::Button& tryIt = PillButton(p.languages, "trySkinBtn", page, {400, 120}, {-80, kShopButtonY}, kVideoButton,
                                   Kind::Video, "TRY", "试用");
    // RIDE has the same place and size as TRY, so only one of the two should be switched on at a
    // time.
    ui::Button& ride = PillButton(p.languages, "StartGameBtn", page, {400, 120}, {-80, kShopButtonY}, kGoButton,
                                  Kind::Play, "RIDE", "出发");
    shop.BuyBtn = &buy.gameObject();
    shop.trySkinBtn = &tryIt.gameObject();
    shop.StartGameBtn = &ride.gameObject();
    OnClick(buy, [self] {
        if (self) self->BuyBike();
    });
    OnClick(tryIt, [self] {
        if (self) self->TrySkinBtnClick();
    });
    OnClick(ride, [self] {
        if (self) self->StartGame();
    });

    // Five steps of 230 make the view 1150 wide.
    ui::RectTransform& view = Box("Scroll View", page, {kCardStep * 5, kCardRowHeight}, {0, kCardRowY});
    // Fully transparent; it gives the scroll view a surface to be dragged by in the gaps between
    // cards.
    view.gameObject().AddComponent<ui::Image>().color = engine::Color{0, 0, 0, 0};
    auto& scroll = view.gameObject().AddComponent<ui::ScrollRect>();
    scroll.vertical = false;
    // The content box is one card wide however many cards it holds, so its size cannot bound the
    // scrolling. Past either end, the snap controller's clamped page brings the list back.
    scroll.movementType = ui::ScrollRect::MovementType::Unrestricted;
    ui::RectTransform& content = Box("Content", view.transform(), kCardSize);
    scroll.content = &content;
    scroll.viewport = &view;
    // Sits on the content object, because the controller reads and moves the RectTransform of its
    // own object.
    auto& cards = content.gameObject().AddComponent<ScrollRectSnapController>();
    cards.cellSizeX = kCardStep;
    cards.unfocusedElementsScale = 0.85f;
    // Two cards are at most kBikeCount - 1 apart, so this radius keeps every card switched on. How
    // many bikes are drawn is limited separately through displays.neighbours.
    cards.activeRadius = GlobalValuesManager::kBikeCount;
    cards.scroll = &scroll;
    cards.navigator = &p.navigator;
    // Bikes count from 1 and the lists from 0, so bike 3 is at index 2 in newBikeGridList,
    // choseLightsList and listOfCharacters alike.
    for (int bike = 1; bike <= GlobalValuesManager::kBikeCount; ++bike) {
        NewBikeGrid& grid = BuildBikeCard(content.transform(), bike, shop);
        shop.newBikeGridList.emplace_back(&grid);
        shop.choseLightsList.emplace_back(grid.ChoseLight);
        cards.listOfCharacters.emplace_back(&grid.gameObject());
    }
    auto& displays = content.gameObject().AddComponent<MainCameraListMgr>();
    displays.selectScrollController = &cards;
    displays.neighbours = kCardsDrawnEachSide;
    // Find looks the model up by the name given in BuildBikeCard and its result is used unchecked,
    // so the two names must stay the same.
    for (const auto& grid : shop.newBikeGridList)
        displays.skinCameras.emplace_back(&grid->transform().Find("Bike")->gameObject());
    // Set before Build, which reports the first page and so calls Display(1) for index 0. That
    // call comes before shop.cards and shop.Mask are assigned, so Display must not depend on them.
    cards.onPageChanged = [self](int index) {
        if (self) self->Display(index + 1);
    };
    engine::Handle<ScrollRectSnapController> list(&cards);
    // Brings a card into the middle when focus lands on it. Focus can be null, and a focused
    // button outside the cards leaves the list where it is.
    p.navigator.onFocusChanged.AddListener([list](ui::Selectable* focused) {
        if (list && focused) list->ShowPageOf(focused->gameObject());
    });
    cards.Build();
    shop.cards = &cards;
    // Made after everything else on the page, so it comes last among the page's children.
    shop.Mask = &Blocker(page);
    return p.root;
}

// Builds the lucky spin page: a disc labelled from the panel's coin table, one spin button and a
// blocker. Returns the page's root.
GameObject& BuildWheel(const Parts& parts, GameObject& mainMenu) {
    Page p = MakePage(parts.canvas, "TurntablePanel", "LUCKY SPIN", "幸运转盘");
    engine::Transform& page = p.root.transform();
    auto& wheel = p.root.AddComponent<TurntablePanel>();
    wheel.returnTo = &mainMenu;
    wheel.watchVideoSuccessMsg = &parts.successMsg;
    wheel.watchVideoFailMsg = &parts.failMsg;
    engine::Handle<TurntablePanel> self(&wheel);
    // This page keeps the coin counter but not its more-coins button, which is switched off and
    // given no handler.
    ClosingPageWithCoins(p, wheel).gameObject().SetActive(false);

    std::vector<std::string> amounts;
    amounts.reserve(TurntablePanel::kSectorCoins.size());
    // Labels follow the order of kSectorCoins, so sector i on the disc shows entry i of the table.
    for (int coins : TurntablePanel::kSectorCoins) amounts.push_back(std::to_string(coins));
    FrontEndArt& disc = WheelWithPointer("turntableButtom", page, amounts, 52);
    // Both fields refer to the same disc, one as an object and one as its rectangle.
    wheel.turntableButtom = &disc.gameObject();
    wheel.Root_Turntable = &disc.rectTransform();
    ui::Button& spin =
        PillButton(p.languages, "SpinBtn", page, {420, 120}, {0, -430}, kVideoButton, Kind::Video, "SPIN", "转一次");
    OnClick(spin, [self] {
        if (self) self->beginTurntable();
    });
    p.navigator.first = &spin;
    wheel.Mask = &Blocker(page);
    return p.root;
}

// Registers a recipe rather than building a wheel: the function fills in whatever root it is
// given. It captures nothing, so it does not depend on any page.
void RegisterPrizeWheelTemplate() {
    engine::Resources::RegisterTemplate(kPrizeWheelTemplate, [](GameObject& root) {
        constexpr Vec2 kSize{900, 860};
        // Half of 170 is 85, well inside the labels, whose inner edges lie about 211 - 35 = 176
        // from the centre.
        constexpr float kHubButton = 170;
        // Added before any child, so the root has its rectangle when the art is placed under it.
        ui::RectTransform& box = root.AddComponent<ui::RectTransform>();
        box.sizeDelta = kSize;
        Art("Card", root.transform(), Kind::Card, kSize, {}, kVideoButton);
        auto& wheel = root.AddComponent<SpinWheelManager>();
        wheel.prizes = {{"Prize 100", 4},    {"Prize 200", 3}, {"Prize 300", 2},
                        {"Prize 400", 1.5f}, {"Prize 500", 1}, {"Grand Prize", 0}};
        wheel.ease = engine::Ease::InOutCirc;
        std::vector<std::string> labels;
        // Taken from the prize list itself, so sector i and prize i match. Six prizes give steps
        // of 60 degrees, which puts "Prize 300" (index 2) at 120.
        for (const Prize& prize : wheel.prizes) labels.push_back(prize.name);
        wheel.wheelTransform = &WheelWithPointer("Wheel", root.transform(), labels, 40).rectTransform();
        // In the hub, clear of whatever the screen puts along its foot.
        ui::Button& spin = RoundButton("SpinBtn", root.transform(), kHubButton, {0, -30}, kVideoButton, Kind::Play);
        engine::Handle<SpinWheelManager> self(&wheel);
        OnClick(spin, [self] {
            if (self) self->StartSpin();
        });
    });
}

}  // namespace game::frontend_layout
