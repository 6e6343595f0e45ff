/*
 * Assembles battle mode's screens from the shared card, label and art helpers and connects them to
 * the rest of the canvas. Each builder adds a panel component, fills its handles and attaches the
 * button actions. BuildBattleScreens expects the canvas to be furnished already: it looks up the
 * UIManager, WinAni, InputPanel, RevivePanel and message pop-ups and skips the links to those it
 * does not find. It makes the GameMatchPanel first because both result screens keep a handle to
 * it. The match, invitation and unlock screens also have builders of their own, which take the
 * canvas transform directly.
 */
#include "game/battle/BattleScreensLayout.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/ScreenArt.h"
#include "game/battle/AIUnlockPanel.h"
#include "game/battle/ChallengeMsg.h"
#include "game/battle/EnemyIcon.h"
#include "game/battle/FailPanel.h"
#include "game/battle/MatchPanel.h"
#include "game/battle/PrizePanel.h"
#include "game/battle/PrizePlatformMsg.h"
#include "game/flow/RevivePanel.h"
#include "game/flow/UIManager.h"
#include "game/flow/WinAni.h"
#include "game/frontend/ScreenParts.h"
#include "game/language/LanguageLocalization.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using Kind = ScreenArt::Kind;
namespace ui = engine::ui;
using namespace screens;

constexpr engine::Color kBattleAccent = engine::Color::Bytes(120, 110, 255);
constexpr Vec2 kButton{380, 110};
constexpr Vec2 kRiderArt{220, 140};
constexpr CardStyle kBattleCard{0.7f, {0, 30}};

// Adds a button of the battle size to the card's body and registers both captions with the card's
// language component. The action is taken by value and moved into the listener, so a function
// passed with std::move is used up.
template <typename Action>
ui::Button& Pill(CardScreen& card, const char* name, Vec2 at, engine::Color colour, Kind glyph, const char* english,
                 const char* chinese, Action action) {
    ui::Button& button =
        PillButton(card.languages, name, card.body.transform(), kButton, at, colour, glyph, english, chinese);
    button.onClick.AddListener(std::move(action));
    return button;
}

// A big place number in a gold disc.
ui::Text& PlaceDisc(engine::Transform& parent, const char* name, Vec2 at, float size) {
    ui::RectTransform& disc = Box(name, parent, {size, size}, at);
    auto& plate = disc.gameObject().AddComponent<ui::Image>();
    plate.shape = ui::Image::Shape::Ellipse;
    plate.color = kGoldText;
    plate.raycastTarget = false;
    // The number is six tenths of the disc's size: a disc of 220 gets a font of 132, one of 150 a
    // font of 90. The label is returned because its text changes; the disc itself is reached as
    // its parent.
    return Label("Number", disc.transform(), "1", static_cast<int>(size * 0.6f), {size, size}, {},
                 engine::Color::Bytes(60, 40, 10));
}

// Builds the lost-battle card with the pieces for both outcomes, a place or an unfinished race,
// and leaves FailPanel with handles to them.
FailPanel& LostBattle(engine::Transform& canvas, GameObject& gameMatch) {
    CardScreen card =
        BuildCardScreen(canvas, "FailPanel", {1000, 700}, kFailAccent, "BATTLE LOST", "挑战失败", kBattleCard);
    auto& panel = card.root.gameObject().AddComponent<FailPanel>();
    panel.bk = &card.body;
    panel.mask = &card.mask;
    engine::Transform& body = card.body.transform();
    panel.numberTxt = &PlaceDisc(body, "numberImg", {-120, 60}, 220);
    // PlaceDisc returns the number's label; its parent is the disc, which has to be hidden
    // together with it.
    panel.numberImg = &panel.numberTxt->transform().parent()->gameObject();
    ui::Text& place = Label("mingCiImage", body, "PLACE", 70, {300, 100}, {150, 60}, kSoftText);
    panel.mingCiImage = &place.gameObject();
    ui::Text& rank = Label("ranktxt", body, "", 110, {600, 160}, {0, 60}, kGoldText);
    panel.ranktxt = &rank;
    panel.rankRT = rank.gameObject().GetComponent<ui::RectTransform>();
    // The English and Chinese versions are separate objects on the same spot, so showing both at
    // once would print one over the other.
    panel.unfinishedImg =
        &Label("unfinishedImg", body, "UNFINISHED", 96, {800, 160}, {0, 60}, kFailAccent).gameObject();
    panel.unfinishedImgCN =
        &Label("unfinishedImgCN", body, "未完成", 110, {800, 160}, {0, 60}, kFailAccent).gameObject();
    // The result pieces overlap in the middle of the card, so they start hidden and nothing in
    // this builder shows them again.
    for (const auto* shown : {&panel.numberImg, &panel.mingCiImage, &panel.unfinishedImg, &panel.unfinishedImgCN})
        (*shown)->SetActive(false);
    // ranktxt is held as a Text rather than a GameObject, so it is hidden outside the loop.
    rank.gameObject().SetActive(false);
    // The listeners capture a Handle instead of the panel's address, so a press after the panel is
    // destroyed does nothing.
    engine::Handle<FailPanel> self(&panel);
    Pill(card, "HomeBtn", {-220, -220}, kQuietButton, Kind::Home, "HOME", "首页", [self] {
        if (self) self->HomeBtnClick();
    });
    Pill(card, "ReMatchBtn", {220, -220}, kGoButton, Kind::Restart, "RE-MATCH", "再来一局", [self] {
        if (self) self->ReMatch("ReMatchBtn");
    });
    panel.GameMatchPanel = &gameMatch;
    return panel;
}

// Places 2, 1 and 3 from the left, the first highest; each with its riders and a spotlight.
PrizePlatformMsg& Podium(engine::Transform& parent, PrizePanel& prize) {
    // Fills two owners: the spotlights go into the PrizePanel, the rider models and marks into the
    // PrizePlatformMsg on the podium itself.
    ui::RectTransform& podium = Box(PrizePlatformMsg::kObjectName, parent, {720, 520}, {-300, -20});
    auto& platform = podium.gameObject().AddComponent<PrizePlatformMsg>();
    // Indexed by place - 1, so first place stands in the middle. Measured up from kFloor, the tops
    // of the steps come to -20, -80 and -130.
    constexpr float kStepX[3] = {0, -230, 230};
    constexpr float kStepHeight[3] = {220, 160, 110};
    constexpr float kFloor = -240;
    for (int place = 1; place <= 3; ++place) {
        const auto k = static_cast<std::size_t>(place - 1);
        const float x = kStepX[k], top = kFloor + kStepHeight[k];
        // Added before this place's step and riders, so that it is drawn behind them.
        ui::RectTransform& light =
            Box("SpotLight" + std::to_string(place), podium.transform(), {360, 360}, {x, top + 80});
        Art("Rays", light.transform(), Kind::Burst, {360, 360}, {}, kGoldText);
        light.gameObject().SetActive(false);
        prize.spotLight[k] = &light.gameObject();
        // Box places the centre, so half the height is added to the floor: the first step is
        // centred at -130 and spans -240 to -20.
        ui::RectTransform& step = Box("Place" + std::to_string(place), podium.transform(), {210, kStepHeight[k]},
                                      {x, kFloor + kStepHeight[k] / 2});
        auto& block = step.gameObject().AddComponent<ui::Image>();
        block.color = place == 1 ? kGoldText : engine::Color::Bytes(200, 206, 222);
        block.raycastTarget = false;
        Label("Number", step.transform(), std::to_string(place), 80, {200, 100}, {}, engine::Color::Bytes(40, 40, 60));
        // Half the art's height stands the picture on the step: for first place, -20 + 70 puts its
        // centre at 50.
        const Vec2 riderAt{x, top + kRiderArt.y / 2};
        // Model 0 is the standard rider. It stays active and is also kept as a ScreenArt in
        // standardRiders, so its picture can be changed later.
        ScreenArt& standard = Art("Rider0", podium.transform(), Kind::Bike, kRiderArt, riderAt);
        platform.placeModels[k][0] = &standard.gameObject();
        platform.standardRiders[k] = &standard;
        // The special models share the standard rider's spot and start hidden. At most one model
        // of a place should be active at a time, or they overlap.
        for (int special = 1; special < PrizePlatformMsg::kModelsPerPlace; ++special) {
            ScreenArt& model =
                Art("Rider" + std::to_string(special), podium.transform(), Kind::Bike, kRiderArt, riderAt);
            // Special 1 shows kFirstSpecialBike, special 2 the id after it, so the special bikes
            // must have consecutive ids.
            model.bikeId = PrizePlatformMsg::kFirstSpecialBike + special - 1;
            model.gameObject().SetActive(false);
            platform.placeModels[k][static_cast<std::size_t>(special)] = &model.gameObject();
        }
        ScreenArt& mark = Art("X_character" + std::to_string(place), podium.transform(), Kind::Star, {70, 70},
                              riderAt + Vec2{90, 70});
        mark.gameObject().SetActive(false);
        platform.X_characterList[k] = &mark.gameObject();
    }
    return platform;
}

// Adds one line of the reward table: a bilingual caption at x 200 and, at x 460, its value in a
// font 8 larger. The value starts at "0" and is returned for the panel to fill in; the caption's
// object is called name plus "Label".
ui::Text& Row(CardScreen& card, const char* name, const char* english, const char* chinese, float y, int size,
              engine::Color colour) {
    Bilingual(card.languages, std::string(name) + "Label", card.body.transform(), english, chinese, size, {320, 70},
              {200, y}, kSoftText);
    return Label(name, card.body.transform(), "0", size + 8, {220, 70}, {460, y}, colour);
}

// Builds the victory card. gameMatch, success and fail are made elsewhere; the panel only gets
// handles to them.
PrizePanel& Prize(engine::Transform& canvas, GameObject& gameMatch, GameObject& success, GameObject& fail) {
    CardScreen card = BuildCardScreen(canvas, "PrizePanel", {1500, 880}, kWinAccent, "VICTORY!", "胜利！", kBattleCard);
    auto& panel = card.root.gameObject().AddComponent<PrizePanel>();
    panel.bk = &card.body;
    panel.mask = &card.mask;
    engine::Transform& body = card.body.transform();
    // Podium writes the spotlights into the panel itself, so its return value is not needed here.
    Podium(body, panel);
    panel.numberTxt = &PlaceDisc(body, "numberImg", {330, 250}, 150);
    panel.numberImg = &panel.numberTxt->transform().parent()->gameObject();
    // Lies on the same spot as the number disc. Its text starts empty, so only the disc can be
    // seen until it is filled.
    panel.ranktxtCN = &Label("ranktxtCN", body, "", 80, {400, 120}, {330, 250}, kGoldText);
    panel.paiMingtxt = &Row(card, "PaiMingTxt", "Place reward", "名次奖励", 100, 44, kText);
    panel.timetxt = &Row(card, "TimeTxt", "Time bonus", "时间奖励", 20, 44, kText);
    panel.sumtxt = &Row(card, "SumTxt", "Total", "总计", -70, 56, kGoldText);
    engine::Handle<PrizePanel> self(&panel);
    panel.doubleBtn = &Pill(card, "DoubleBtn", {330, -200}, kVideoButton, Kind::Video, "DOUBLE", "双倍领取", [self] {
                           if (self) self->DoubleCoin();
                       }).gameObject();
    panel.backBtn = &Pill(card, "HomeBtn", {-330, -360}, kQuietButton, Kind::Home, "HOME", "首页", [self] {
                         if (self) self->HomeBtnClick();
                     }).gameObject();
    Pill(card, "ReMatchBtn", {330, -360}, kGoButton, Kind::Restart, "RE-MATCH", "再来一局", [self] {
        if (self) self->ReMatch();
    });
    panel.GameMatchPanel = &gameMatch;
    panel.watchVideoSuccessMsg = &success;
    panel.watchVideoFailMsg = &fail;
    return panel;
}

// Shared by MatchPanel and GameMatchPanel, which must both offer the field names used below, such
// as playerHead, enemyIcons and the four Enemy...Go handles. Renaming one in either class breaks
// this template. The screen is returned inactive, and whoever shows it activates its object.
template <typename Panel>
Panel& Intro(engine::Transform& canvas, const char* name) {
    ui::RectTransform& root = Cover(name, canvas);
    auto& languages = root.gameObject().AddComponent<LanguageLocalization>();
    Dim(root.transform());
    // The names are drawn when the screen is made: the component wakes with the object.
    root.gameObject().SetActive(false);
    // With the object inactive, the handles below are filled before the panel wakes and reads
    // them.
    auto& panel = root.gameObject().AddComponent<Panel>();
    ui::RectTransform& body = Box("bk", root.transform(), {1700, 900}, kBattleCard.centre);
    Art("Card", body.transform(), Kind::Card, {1700, 900}, {}, kBattleAccent);
    Bilingual(languages, "Title", body.transform(), "FINDING RIVALS...", "匹配对手中...", 64, {1200, 110}, {0, 360});
    ScreenArt& head = Art("playerHead", body.transform(), Kind::Bike, {360, 230}, {0, 130});
    panel.playerHead = &head;
    Label("Me", body.transform(), "VS", 90, {300, 120}, {0, -30}, kGoldText);
    // reveals, names, revealNames and enemyIcons are read with one index: slot 0 joins EnemyOneGo
    // to EnemyBuleNameTxt and the first icon. A new order in one has to be repeated in the others.
    engine::Handle<GameObject>* reveals[] = {&panel.EnemyOneGo, &panel.EnemyTwoGo, &panel.EnemyThreeGo,
                                             &panel.EnemyFourGo};
    engine::Handle<ui::Text>* names[] = {&panel.EnemyBuleNameTxt, &panel.EnemyPurpleNameTxt, &panel.EnemyYellowNameTxt,
                                         &panel.EnemyWhiteNameTxt};
    const char* revealNames[] = {"EnemyOneGo", "EnemyTwoGo", "EnemyThreeGo", "EnemyFourGo"};
    for (std::size_t i = 0; i < 4; ++i) {
        // Four slots 400 apart about the centre: x is -600, -200, 200 and 600.
        const float x = -600 + 400 * static_cast<float>(i);
        ui::RectTransform& slot = Box(revealNames[i], body.transform(), {360, 300}, {x, -240});
        ScreenArt& icon = Art("EnemyIcon", slot.transform(), Kind::Bike, kRiderArt, {0, 40});
        auto& enemyIcon = icon.gameObject().AddComponent<EnemyIcon>();
        enemyIcon.picture = &icon;
        panel.enemyIcons[i] = &enemyIcon;
        *names[i] = &Label("NameTxt", slot.transform(), "", 44, {360, 70}, {0, -100});
        // The icon and the name are children of the slot, so activating the slot reveals both
        // together.
        slot.gameObject().SetActive(false);
        *reveals[i] = &slot.gameObject();
    }
    return panel;
}

// Builds the invitation for the menu and for the ride canvas. What accepting does comes from the
// caller, and the accept button is handed back through acceptButton so that the caller can set
// focus on it.
ChallengeMsg& Invitation(engine::Transform& canvas, std::function<void()> accept, ui::Button*& acceptButton) {
    CardScreen card =
        BuildCardScreen(canvas, "ChallengeMsg", {1000, 620}, kBattleAccent, "CHALLENGE!", "挑战！", kBattleCard);
    auto& invitation = card.root.gameObject().AddComponent<ChallengeMsg>();
    Bilingual(card.languages, "Text", card.body.transform(), "Four riders want to race you!", "四位车手向你发起挑战！",
              50, {900, 140}, {0, 60});
    // The body is switched on and slid in right here, whereas the result cards hand theirs to
    // their panel as bk.
    card.body.SetActive(true);
    SlideIn(card.body, 0);
    engine::Handle<ChallengeMsg> self(&invitation);
    Pill(card, "CloseBtn", {-220, -180}, kQuietButton, Kind::Close, "NO, THANKS", "下次再说", [self] {
        if (self) self->Close();
    });
    // The caller's function runs as it is, so any check that its target still exists has to be
    // inside it.
    acceptButton = &Pill(card, "AcceptBtn", {220, -180}, kGoButton, Kind::Play, "RACE!", "迎战！", std::move(accept));
    return invitation;
}

}  // namespace

MatchPanel& BuildMatchScreen(engine::Transform& canvas) { return Intro<MatchPanel>(canvas, "MatchPanel"); }

ChallengeMsg& BuildMenuInvitation(engine::Transform& canvas, std::function<void()> accept) {
    ui::Button* acceptButton = nullptr;
    ChallengeMsg& invitation = Invitation(canvas, std::move(accept), acceptButton);
    // In the menus every screen takes keys and controllers; Esc and B decline.
    auto& navigator = invitation.gameObject().AddComponent<ui::FocusNavigator>();
    // Focus begins on the accept button, which is why Invitation passes it back.
    navigator.first = acceptButton;
    navigator.onBack.AddListener([self = engine::Handle<ChallengeMsg>(&invitation)] {
        if (self) self->Close();
    });
    return invitation;
}

// Builds the battle lock. matchPanel is the screen AIUnlockPanel shows after unlocking, so it has
// to be made before this one.
GameObject& BuildBattleUnlockScreen(engine::Transform& canvas, GameObject& matchPanel) {
    CardScreen card =
        BuildCardScreen(canvas, "AIUnlockPanel", {1100, 760}, kBattleAccent, "BATTLE MODE", "对战模式", kBattleCard);
    auto& lock = card.root.gameObject().AddComponent<AIUnlockPanel>();
    engine::Transform& body = card.body.transform();
    card.body.SetActive(true);
    SlideIn(card.body, 0);
    lock.Mask = &card.mask;
    ScreenArt& locked = Art("lockDaiJiSpineGo", body, Kind::Bike, {360, 230}, {0, 150});
    // Drawn dark to look locked.
    locked.dark = true;
    lock.lockDaiJiSpineGo = &locked.gameObject();
    ScreenArt& open = Art("unlockSpineGo", body, Kind::Burst, {420, 420}, {0, 150}, kGoldText);
    // Shares its centre with the locked picture; AIUnlockPanel::Unlock hides that one and shows
    // this.
    open.gameObject().SetActive(false);
    lock.unlockSpineGo = &open.gameObject();
    // The hint spells out 25 and 2 in both languages, so it must be edited along with
    // kLevelsToUnlock and kVideosToUnlock.
    Bilingual(card.languages, "Hint", body, "Finish 25 levels or watch 2 videos", "完成25关或观看2次视频", 40,
              {1000, 70}, {0, -10}, kSoftText);
    lock.unlockLevelTxt = &Label("unlockLevelTxt", body, "0/25", 44, {300, 70}, {0, -80});
    ui::RectTransform& track = Box("unlockLevelSlider", body, {700, 30}, {0, -130});
    auto& groove = track.gameObject().AddComponent<ui::Image>();
    groove.color = engine::Color::Bytes(40, 48, 70);
    auto& slider = track.gameObject().AddComponent<ui::Slider>();
    // The range ends at the level goal, so OnEnable can pass the number of finished levels without
    // scaling it.
    slider.maxValue = AIUnlockPanel::kLevelsToUnlock;
    ui::RectTransform& fill = Box("Fill", track.transform(), {700, 30});
    fill.gameObject().AddComponent<ui::Image>().color = kGoButton;
    slider.fillRect = &fill;
    // The slider only displays progress and must not be dragged by the player.
    slider.SetInteractable(false);
    lock.unlockLevelSlider = &slider;
    // The count stands beside the video button: the button, 380 wide about x 60, ends at 250 and
    // this label starts at 270.
    lock.watchVideoCountTxt = &Label("watchVideoCountTxt", body, "0", 44, {120, 70}, {330, -260}, kGoldText);
    engine::Handle<AIUnlockPanel> self(&lock);
    Pill(card, "VideoBtn", {60, -260}, kVideoButton, Kind::Video, "UNLOCK", "解锁", [self] {
        if (self) self->WatchVideoToUnlockAiMatch();
    });
    Pill(card, "CloseBtn", {-330, -260}, kQuietButton, Kind::Close, "CLOSE", "关闭", [self] {
        if (self) self->Close();
    });
    lock.matchPanel = &matchPanel;
    return card.root.gameObject();
}

// Builds the screens a battle needs on the ride canvas, then hands them to the components that
// open them. Run it after those components are in place, since each is looked up once, here.
void BuildBattleScreens(GameObject& canvas) {
    engine::Transform& surface = canvas.transform();
    // May be null; the links at the end are then skipped and the accept button has no controller
    // to call.
    auto* flow = canvas.GetComponent<UIManager>();
    GameMatchPanel& gameMatch = Intro<GameMatchPanel>(surface, "GameMatchPanel");
    MatchPanel& match = BuildMatchScreen(surface);
    FailPanel& lost = LostBattle(surface, gameMatch.gameObject());
    engine::Transform* success = surface.Find("WatchVideoSuccessMsg");
    engine::Transform* fail = surface.Find("WatchVideoFailMsg");
    // Prize takes references, so an empty object takes the place of a missing pop-up. It is
    // created even when both pop-ups are found.
    GameObject& noMessage = GameObject::Create("NoMessage", &surface);
    PrizePanel& prize = Prize(surface, gameMatch.gameObject(), success ? success->gameObject() : noMessage,
                              fail ? fail->gameObject() : noMessage);
    ui::Button* accept = nullptr;
    // The accept button's address goes unused here, as no focus navigator is added on this canvas.
    ChallengeMsg& invitation = Invitation(
        surface,
        [controller = engine::Handle<UIManager>(flow)] {
            if (controller) controller->ShowMatchPanel();
        },
        accept);
    if (engine::Transform* panel = surface.Find("InputPanel")) lost.inputPanel = &panel->gameObject();
    // The intros come over the result screens, the pop-ups over everything.
    gameMatch.transform().SetAsLastSibling();
    // Later siblings are drawn on top, so the canvas ends with gameMatch, match, then the success
    // and fail pop-ups that exist.
    match.transform().SetAsLastSibling();
    for (engine::Transform* message : {success, fail})
        if (message) message->SetAsLastSibling();

    if (flow) {
        // ShowMatchPanel, called by the accept button, is a UIManager method, so the controller is
        // given the match screen along with the invitation.
        flow->challengeMsg = &invitation.gameObject();
        flow->matchPanel = &match.gameObject();
    }
    // WinAni receives the prize screen and RevivePanel the lost-battle screen, each only if it is
    // on the canvas.
    if (auto* win = canvas.GetComponent<WinAni>()) win->prizePanel = &prize.gameObject();
    if (engine::Transform* revive = surface.Find("RevivePanel")) {
        if (auto* offer = revive->gameObject().GetComponent<RevivePanel>()) offer->failPanel = &lost.gameObject();
    }
}

}  // namespace game
