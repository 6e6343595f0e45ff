/*
 * Builds the object trees of the two reward screens in code and hands their parts to the panel
 * components that drive them. Each screen is a full-size root with a dim layer and a "bk" body
 * over it; helpers fill the body block by block and store what they make in the panel's fields.
 * Creation order matters, since later siblings lie over earlier ones. Both screens are left
 * inactive, and they are linked to each other and to the shared messages only once both exist.
 */
#include "game/frontend/RewardScreensLayout.h"

#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ScreenArt.h"
#include "game/frontend/FinishPanel.h"
#include "game/frontend/LevelRewardPanel.h"
#include "game/frontend/ScreenParts.h"
#include "game/frontend/StarLight.h"
#include "game/language/LanguageLocalization.h"
#include "game/language/SkinCaption.h"
#include "game/language/SpineLanguageLocalization.h"
#include "game/state/UIRotate.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using Kind = ScreenArt::Kind;
namespace ui = engine::ui;
using namespace screens;

// Canvas units on the 1920 × 1080 reference.
constexpr Vec2 kCardSize{1300, 800};
constexpr Vec2 kCardCentre{0, 20};
constexpr float kRibbonY = 400;
constexpr float kLeftColumn = -320;
constexpr float kRightColumn = 330;
constexpr float kButtonsY = -300;
constexpr Vec2 kBigButton{440, 120};
// Under the card, where the buttons of the screen leave no room on it.
constexpr float kRowLabelX = -560;  // left edge of the row labels
// A number's box is 240 wide and centred 120 to the left of this, at -210, so its right edge falls
// on -90. The coin beside it is centred at -50 and starts at -77, which leaves a gap of 13.
constexpr float kRowValueX = -90;   // right edge of the numbers
constexpr Vec2 kBikeSize{420, 210};
constexpr float kPhotoSize = 240;
constexpr float kBurstSpinPerFrame = 0.4f;  // deg

// Makes one row caption in both languages. The box is 400 wide and centred 200 to the right of
// kRowLabelX, at -360, so that its left edge lands on -560.
ui::Text& RowLabel(LanguageLocalization& languages, const std::string& name, engine::Transform& card,
                   const char* english, const char* chinese, float y, int fontSize, engine::Color color) {
    ui::Text& en =
        Bilingual(languages, name, card, english, chinese, fontSize, {400, 70}, {kRowLabelX + 200, y}, color);
    // Labels are made centred, so both languages have to be turned to the left edge, or captions
    // of different lengths would not line up. The Chinese one is looked up by name and may come
    // back null.
    for (ui::Text* text : {&en, ChineseTwin(en)}) {
        if (text) text->alignment = ui::Text::Anchor::MiddleLeft;
    }
    return en;
}

ui::Text& RowValue(std::string name, engine::Transform& card, float y, int fontSize, engine::Color color) {
    ui::Text& value = Label(std::move(name), card, "0", fontSize, {240, 70}, {kRowValueX - 120, y}, color);
    value.alignment = ui::Text::Anchor::MiddleRight;
    // The name was moved into the label above, so the coin's name is built from the object's:
    // "LevelTxt" gives "LevelTxtCoin".
    Art(value.gameObject().name() + "Coin", card, Kind::Coin, {54, 54}, {kRowValueX + 40, y});
    return value;
}

// Lays three empty slots with a hidden star exactly over each, and a spinning burst behind them
// all. The panel gets the stars in left-to-right order, so index 1 is the large middle one.
void BuildStars(FinishPanel& panel, engine::Transform& card) {
    ui::RectTransform& stars = Box("Stars", card, {520, 220}, {kLeftColumn, 210});
    Art("Burst", stars.transform(), Kind::Burst, {460, 460}, {0, 10}, kWinAccent.WithAlpha(0.35f))
        .gameObject()
        .AddComponent<UIRotate>()
        .rotateSpeed = kBurstSpinPerFrame;
    constexpr Vec2 kAt[3] = {{-160, -10}, {0, 25}, {160, -10}};
    constexpr float kSize[3] = {150, 190, 150};
    for (int i = 0; i < 3; ++i)
        Art("Slot" + std::to_string(i), stars.transform(), Kind::StarSlot, {kSize[i], kSize[i]}, kAt[i]);
    // A second loop puts every star after every slot. The outer slots reach to 85 from the middle
    // and the central one starts at 95, so they overlap by 10; with a single loop the middle slot
    // would cover the edge of the left star.
    for (int i = 0; i < 3; ++i) {
        ScreenArt& star = Art("Star" + std::to_string(i), stars.transform(), Kind::Star, {kSize[i], kSize[i]}, kAt[i]);
        star.gameObject().AddComponent<StarLight>();
        star.gameObject().SetActive(false);
        panel.starList[static_cast<size_t>(i)] = &star.gameObject();
    }
}

void BuildCoinRows(FinishPanel& panel, LanguageLocalization& languages, engine::Transform& card) {
    RowLabel(languages, "LevelLabel", card, "Level reward", "关卡奖励", 40, 42, kSoftText);
    panel.leveltxt = &RowValue("LevelTxt", card, 40, 50, kText);
    RowLabel(languages, "TimeLabel", card, "Time bonus", "时间奖励", -30, 42, kSoftText);
    panel.timetxt = &RowValue("TimeTxt", card, -30, 50, kText);
    // The line runs from -570 to -50, under both the captions and the numbers, and parts the two
    // partial sums from the total.
    ui::RectTransform& rule = Box("Rule", card, {520, 4}, {kLeftColumn + 10, -80});
    auto& line = rule.gameObject().AddComponent<ui::Image>();
    line.color = kSoftText.WithAlpha(0.5f);
    line.raycastTarget = false;
    RowLabel(languages, "TotalLabel", card, "Total", "总计", -135, 54, kGoldText);
    panel.sumtxt = &RowValue("SumTxt", card, -135, 66, kGoldText);
}

// Fills the right column with the reward bike and its video button. The block spans 70 to 590
// across, inside the card's edge at 650, and its button ends at y = -200, clear of the bottom row
// that starts at -240.
void BuildRewardBike(FinishPanel& panel, LanguageLocalization& languages, engine::Transform& card) {
    ui::RectTransform& block = Box("RewardBike", card, {520, 560}, {kRightColumn, 30});
    ui::RectTransform& unlock = Box("UnlockImg", block.transform(), {520, 70}, {0, 200});
    Bilingual(languages, "Caption", unlock.transform(), "NEXT BIKE", "下一辆摩托车", 44, {520, 70}, {}, kSoftText);
    panel.unlockImg = &unlock.gameObject();
    ScreenArt& shadow = Art("SkinDrak", block.transform(), Kind::Bike, kBikeSize, {0, 70});
    shadow.dark = true;
    // Same size and place as the dark bike and made after it, so whatever part of the light one is
    // shown covers its shadow exactly.
    ScreenArt& light = Art("SkinLight", block.transform(), Kind::Bike, kBikeSize, {0, 70});
    panel.SkinDrak = &shadow;
    panel.SkinLight = &light;
    panel.TextNumber = &Label("TextNumber", block.transform(), "", 50, {420, 70}, {0, -70}, kGoldText);
    ui::Button& get = PillButton(languages, "VideoBtn", block.transform(), {360, 100}, {0, -180}, kVideoButton,
                                 Kind::Video, "GET IT NOW", "立即获得");
    // The listener holds a handle rather than a plain pointer, so a click that comes after the
    // panel is destroyed does nothing.
    get.onClick.AddListener([self = engine::Handle<FinishPanel>(&panel)] {
        if (self) self->WatchVideoToUnlockSkin();
    });
    panel.VideoBtn = &get.gameObject();
}

// Makes the snapshot's paper frame, 264 units square with a border of 12 around the picture, and
// returns the inner object, whose raw image has no texture set here.
GameObject& BuildPhoto(engine::Transform& card) {
    // Centred at (610, 390), close to the card's top right corner, so the frame sticks out past
    // the card's edges.
    ui::RectTransform& frame =
        Box("Photo", card, {kPhotoSize + 24, kPhotoSize + 24}, {kCardSize.x / 2 - 40, kCardSize.y / 2 - 10});
    frame.transform().SetLocalEulerAngles({0, 0, -8});
    auto& paper = frame.gameObject().AddComponent<ui::Image>();
    paper.color = engine::Color::Bytes(250, 248, 240);
    paper.raycastTarget = false;
    ui::RectTransform& picture = Box("WinScreenShot", frame.transform(), {kPhotoSize, kPhotoSize});
    picture.gameObject().AddComponent<ui::RawImage>().raycastTarget = false;
    return picture.gameObject();
}

// Hangs the balance on the screen's top left corner rather than on the card, so it stays put while
// the body slides. The corner radius of 48 is half the height, which makes the ends fully round.
void BuildCoinCounter(FinishPanel& panel, engine::Transform& screen) {
    ui::RectTransform& counter = Box("CoinCounter", screen, {330, 96}, {230, -80}, {0, 1});
    auto& plate = counter.gameObject().AddComponent<ui::Image>();
    plate.shape = ui::Image::Shape::RoundedRectangle;
    plate.cornerRadius = 48;
    plate.color = engine::Color::Bytes(14, 20, 32, 200);
    plate.raycastTarget = false;
    panel.coinIcon = &Art("CoinIcon", counter.transform(), Kind::Coin, {80, 80}, {-115, 0}).gameObject();
    ui::Text& count = Label("CoinTxt", counter.transform(), "0", 50, {220, 96}, {30, 0}, kGoldText);
    count.alignment = ui::Text::Anchor::MiddleRight;
    panel.cointxt = &count;
}

// Builds the level-complete screen and fills the next button and the photo in `out` on the way;
// the two panel pointers there are set by the caller.
FinishPanel& BuildFinishPanel(engine::Transform& canvas, RewardScreens& out) {
    ui::RectTransform& screen = Cover("FinishPanel", canvas);
    auto& panel = screen.gameObject().AddComponent<FinishPanel>();
    auto& languages = screen.gameObject().AddComponent<LanguageLocalization>();
    // The dim layer comes before the body, so it covers the ride but not the card.
    panel.Mask = &Dim(screen.transform());

    ui::RectTransform& body = Box("bk", screen.transform(), kCardSize, kCardCentre);
    panel.bk = &body.gameObject();
    Art("Card", body.transform(), Kind::Card, kCardSize, {}, kWinAccent);
    ScreenArt& ribbon = Art("Ribbon", body.transform(), Kind::Ribbon, {880, 150}, {0, kRibbonY}, kWinAccent);
    panel.titletxt =
        &Bilingual(languages, "Title", ribbon.transform(), "LEVEL COMPLETE!", "关卡完成！", 62, {760, 120}, {0, 8});

    BuildStars(panel, body.transform());
    BuildCoinRows(panel, languages, body.transform());
    BuildRewardBike(panel, languages, body.transform());
    out.winScreenShot = &BuildPhoto(body.transform());

    // With buttons 440 wide at -250 and 250, this one ends at -30 and the next starts at 30, a gap
    // of 60.
    ui::Button& doubled = PillButton(languages, "DoubleBtn", body.transform(), kBigButton, {-250, kButtonsY},
                                     kVideoButton, Kind::Video, "DOUBLE COINS", "双倍金币");
    doubled.onClick.AddListener([self = engine::Handle<FinishPanel>(&panel)] {
        if (self) self->DoubleCoin();
    });
    panel.doubleBtn = &doubled.gameObject();
    out.nextButton = &PillButton(languages, "NextBtn", body.transform(), kBigButton, {250, kButtonsY}, kGoButton,
                                 Kind::Next, "NEXT LEVEL", "下一关");
    panel.watchBtn = &WatchRunButton(languages, body.transform(), kCardSize).gameObject();
    BuildCoinCounter(panel, screen.transform());

    // The body waits below the screen, so the first slide in starts from there and not from the
    // place it was built in.
    PlaceHidden(body.gameObject());
    screen.gameObject().SetActive(false);
    return panel;
}

// Builds the reward-bike screen. Unlike the level-complete one its body is left in the middle,
// because nothing here puts it out of sight; only the inactive root hides it.
LevelRewardPanel& BuildLevelRewardPanel(engine::Transform& canvas) {
    ui::RectTransform& screen = Cover("LevelRewardPanel", canvas);
    auto& panel = screen.gameObject().AddComponent<LevelRewardPanel>();
    auto& languages = screen.gameObject().AddComponent<LanguageLocalization>();
    Dim(screen.transform());
    ui::RectTransform& body = Box("bk", screen.transform(), {1000, 700});
    Art("Card", body.transform(), Kind::Card, {1000, 700}, {}, kWinAccent);

    // The burst and the captions hang on one object, so the panel reaches both through a single
    // handle. It is made before the bikes and therefore lies behind them.
    ui::RectTransform& spine = Box("GetSpine", body.transform(), {700, 700}, {0, 10});
    Art("Burst", spine.transform(), Kind::Burst, {700, 700}, {}, kWinAccent.WithAlpha(0.4f))
        .gameObject()
        .AddComponent<UIRotate>()
        .rotateSpeed = kBurstSpinPerFrame;
    ui::RectTransform& captions = Box("Caption", spine.transform(), {700, 80}, {0, -230});
    auto& skeleton = captions.gameObject().AddComponent<engine::SkeletonAnimation>();
    skeleton.animationName = "get";
    captions.gameObject().AddComponent<SpineLanguageLocalization>();
    captions.gameObject().AddComponent<SkinCaption>();
    // Both captions share one place, and each object is named by a skin constant of the component
    // above instead of the usual "CN" pair, so these names must stay in step with those constants.
    Label(SpineLanguageLocalization::kEnglishSkin, captions.transform(), "It's yours - ride it next!", 44, {700, 80});
    Label(SpineLanguageLocalization::kChineseSkin, captions.transform(), "新车到手，下一关就骑它！", 44, {700, 80});
    panel.GetSpine = &spine.gameObject();

    ScreenArt& ribbon = Art("Ribbon", body.transform(), Kind::Ribbon, {800, 150}, {0, 350}, kWinAccent);
    // Four titles are stacked on the same spot of the ribbon and all start active, so only those
    // that fit the language and the state may be left showing.
    panel.title = &Label("title", ribbon.transform(), "BIKE PROGRESS", 58, {700, 120}, {0, 8}).gameObject();
    panel.titleCN = &Label("titleCN", ribbon.transform(), "摩托车进度", 58, {700, 120}, {0, 8}).gameObject();
    panel.unlockTitle = &Label("unlockTitle", ribbon.transform(), "NEW BIKE!", 62, {700, 120}, {0, 8}).gameObject();
    panel.unlockTitleCN =
        &Label("unlockTitleCN", ribbon.transform(), "新摩托车！", 62, {700, 120}, {0, 8}).gameObject();
    // The screen picks its titles itself when it opens; the switch serves its button.

    ScreenArt& shadow = Art("SkinDrak", body.transform(), Kind::Bike, {640, 320}, {0, 20});
    shadow.dark = true;
    panel.SkinDrak = &shadow;
    panel.SkinLight = &Art("SkinLight", body.transform(), Kind::Bike, {640, 320}, {0, 20});
    ui::Button& video = PillButton(languages, "VideoBtn", body.transform(), {380, 110}, {0, -260}, kVideoButton,
                                   Kind::Video, "GET IT NOW", "立即获得");
    video.onClick.AddListener([self = engine::Handle<LevelRewardPanel>(&panel)] {
        if (self) self->WatchVideoToUnlockSkin();
    });
    panel.VideoBtn = &video.gameObject();
    screen.gameObject().SetActive(false);
    return panel;
}

}  // namespace

// Builds the level-complete screen first, so the reward-bike screen is the later sibling and opens
// over it. Both panels share the two message objects, which the caller supplies and which have to
// exist already.
RewardScreens BuildRewardScreens(engine::Transform& canvas, GameObject& successMsg, GameObject& failMsg) {
    RewardScreens out;
    FinishPanel& finish = BuildFinishPanel(canvas, out);
    LevelRewardPanel& reward = BuildLevelRewardPanel(canvas);
    finish.watchVideoSuccessMsg = &successMsg;
    finish.watchVideoFailMsg = &failMsg;
    finish.LevelRewardPanel = &reward.gameObject();
    reward.finishPanel = &finish;
    reward.UnlockSuccesslMsg = &successMsg;
    reward.watchVideoFailMsg = &failMsg;
    out.finishPanel = &finish;
    out.levelRewardPanel = &reward;
    return out;
}

}  // namespace game
