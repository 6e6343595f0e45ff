/*
 * Walks the front end's menus with mouse, keys and controller, and checks which screen shows,
 * where the focus is, what is stored and which ads the log reports. Most tests set the progress or
 * the remote switches first, then load the front end, because the screens read them as they open.
 * Progress is kept both in static fields of G and in Prefs, so the tests that need a certain state
 * often write both. One fixture adds a store on disk to cover a restart, and another counts
 * openings of the main menu for the battle invitation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/FrontEndLayout.h"
#include "game/frontend/NewMainPanel.h"
#include "game/frontend/NewSelectPanel.h"
#include "game/frontend/ScrollRectSnapController.h"
#include "game/state/GlobalValuesManager.h"
#include "services/QmUtils.h"
#include "services/settings/ServiceSettings.h"
#include "tests/game/frontend/FrontEndFixture.h"
#include "tests/support/ScratchFolder.h"

using engine::Prefs;
using G = game::GlobalValuesManager;

namespace {

class MenusTest : public support::FrontEnd {
protected:
    // Looked up at each call, because every load of the front end makes a new controller. Its
    // currentCharacter is the page's index, counted from 0.
    game::ScrollRectSnapController& Pages() {
        return *At("NewSelectPanel/Scroll View/Content").GetComponent<game::ScrollRectSnapController>();
    }
    // Levels count from 1 and lie five to a page; pages count from 1 and the grids on them from 0.
    // Level 12 gives page 11 / 5 + 1 = 3 and grid 11 % 5 = 1, and level 5 is still on page 1, as
    // grid 4.
    game::LevelGridOne& Level(int level) {
        const int page = (level - 1) / 5 + 1;
        const std::string path = "NewSelectPanel/Scroll View/Content/Page" + std::to_string(page) + "/Scene" +
                                 std::to_string(page) + "/LevelList/LevelGrid" + std::to_string((level - 1) % 5);
        return *At(path).GetComponent<game::LevelGridOne>();
    }
    // The name of the button focused in the topmost navigator, or an empty string when there is no
    // navigator or no focus. Names can repeat: each page of levels has its own LevelGrid0.
    std::string Focused() {
        engine::ui::FocusNavigator* top = engine::ui::FocusNavigator::Top();
        return top && top->focused() ? top->focused()->gameObject().name() : "";
    }
};

// After 0.5 the menu must not be there yet, so the bar takes some time; then it has a limit of 1
// more to appear.
TEST_F(MenusTest, TheLoadingScreenFillsItsBarThenOpensTheMainMenu) {
    game::BuildLoadingScreen();
    Run(0.5f);
    EXPECT_EQ(game::NewMainPanel::Find(), nullptr);
    ASSERT_TRUE(RunUntil([] { return game::NewMainPanel::Find() != nullptr; }, 1));
    EXPECT_EQ(engine::GameObject::Find("LoadPanel"), nullptr) << "the loading screen went with its scene";
}

// Only open levels start; the select opens on the page of the level to play; stars and locks show.
TEST_F(MenusTest, TheLevelSelectShowsLocksAndStarsAndStartsOnlyOpenLevels) {
    // Level 12 is the highest open one, so 12 and 13 stand on either side of the lock, and the
    // current level 11 is the first on the third page.
    G::unlockLevel = 12;
    Prefs::SetInt("UnlockLevel", 12);
    G::currentLevel = 11;
    Prefs::SetInt("CurrentLevel", 11);
    Prefs::SetInt("StarLevel3", 2);
    Prefs::SetInt("StarLevel4", 9);  // edited by hand: at most three
    OpenFrontEnd();
    Press("NewMainPanel/LevelBtn");
    Run(0.3f);
    EXPECT_EQ(Pages().currentCharacter, 2) << "levels 11 to 15";
    EXPECT_TRUE(Shown("NewSelectPanel/Scroll View/Content/Page3"));
    EXPECT_TRUE(Level(11).ChoseArrow->activeSelf());
    EXPECT_TRUE(Level(13).lockImg->activeSelf());
    EXPECT_FALSE(Level(12).lockImg->activeSelf());

    // Levels 3 and 4 are on the first page, so the select is moved there before their stars are
    // read.
    Pages().GoTo(0, true);
    Run(0.1f);
    // The star list counts from 0: two stars light entries 0 and 1 and leave entry 2 dark.
    EXPECT_TRUE(Level(3).starList[1]->activeSelf());
    EXPECT_FALSE(Level(3).starList[2]->activeSelf());
    EXPECT_EQ(Level(3).number->color, engine::Color::Bytes(251, 185, 58, 255));
    EXPECT_TRUE(Level(4).starList[2]->activeSelf());

    auto& select = *At("NewSelectPanel").GetComponent<game::NewSelectPanel>();
    // Called directly, without going through the level's button, so the refusal has to come from
    // LoadScene itself.
    select.LoadScene(13);
    Frame();
    EXPECT_NE(game::NewMainPanel::Find(), nullptr) << "a locked level does not start";
    select.LoadScene(12);
    Frame();
    // The main panel belongs to the front end's scene, so its absence shows that the ride's scene
    // has replaced it.
    EXPECT_EQ(game::NewMainPanel::Find(), nullptr);
    EXPECT_EQ(G::currentLevel, 12);
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 12);
}

// The level select puts the services' corner widgets on itself (they leave with it) and asks for
// the home custom ads, which it hides again on leaving.
TEST_F(MenusTest, TheLevelSelectShowsItsWidgetsAndCustomAdsAndHidesThemOnLeaving) {
    // SetUp turned the ads off, so they are switched on here, together with the remote switches,
    // before the front end loads.
    services::QmCommon::openAd = true;
    services::QmUtils::configJsonData = services::QmJson::parse(R"({"is_privacy": true, "is_more_game": true})");
    services::ServiceSettings::Current().directShowLog = true;  // the ad calls show in the log
    OpenFrontEnd();
    // Made after the front end has loaded, so only what is logged from here on counts.
    engine::LogCapture log;
    Press("NewMainPanel/LevelBtn");
    Run(0.3f);
    ASSERT_TRUE(services::QmUtils::privacyWidget && services::QmUtils::moreGamesWidget);
    engine::GameObject& select = At("NewSelectPanel");
    const auto* panel = select.GetComponent<engine::ui::RectTransform>();
    // Offsets are given in canvas units while ScreenRect is in pixels. A panel 1080 units high
    // drawn 540 pixels high gives 0.5, so a distance of 150 units is 75 pixels.
    const float px = panel->ScreenRect().height / panel->size().y;  // pixels per canvas unit
    for (const auto& widget : {services::QmUtils::privacyWidget, services::QmUtils::moreGamesWidget}) {
        EXPECT_EQ(widget->transform().parent(), &select.transform()) << widget->name();
        EXPECT_TRUE(widget->activeInHierarchy()) << widget->name();
    }
    const engine::ui::Rect outer = panel->ScreenRect();
    const engine::ui::Rect privacy =
        services::QmUtils::privacyWidget->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_NEAR(privacy.xMax(), outer.xMax(), 1) << "right 0";
    // The y axis points up, so yMax is the top edge and the gap from the top is the panel's yMax
    // less the widget's.
    EXPECT_NEAR(outer.yMax() - privacy.yMax(), 150 * px, 1) << "top 150";
    const engine::ui::Rect moreGames =
        services::QmUtils::moreGamesWidget->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_NEAR(moreGames.xMin(), outer.xMin(), 1) << "left 0";
    EXPECT_NEAR(moreGames.yMin() - outer.yMin(), 250 * px, 1) << "bottom 250";
    EXPECT_FLOAT_EQ(services::QmUtils::moreGamesWidget->transform().localScale().x, 0.8f);
    // The first log line reports a native template ad shown, the second one hidden. While the
    // select is open each of the three places must have the first and not the second.
    for (const char* location : {"1", "2", "3"}) {
        EXPECT_TRUE(log.Contains(std::string("显示原生模版广告: ") + location)) << location;
        EXPECT_FALSE(log.Contains(std::string("隐藏原生模版广告: ") + location)) << location;
    }

    Key("escape");
    EXPECT_TRUE(Shown("NewMainPanel"));
    EXPECT_TRUE(log.Contains("隐藏首页：1，2，3"));
    for (const char* location : {"1", "2", "3"})
        EXPECT_TRUE(log.Contains(std::string("隐藏原生模版广告: ") + location)) << location;
    // The widgets are children of the select, so they go inactive with it without being destroyed.
    EXPECT_FALSE(services::QmUtils::privacyWidget->activeInHierarchy()) << "the widgets leave with the screen";
    EXPECT_FALSE(services::QmUtils::moreGamesWidget->activeInHierarchy());
}

// Open, the settings drawer carries the privacy widget and the banner; the terms it opens close with
// Esc without closing the drawer; closed, the drawer hands the widgets to the main menu. Wherever
// they go, the widgets lie on the screen and cover none of its buttons.
TEST_F(MenusTest, TheSettingsDrawerCarriesThePrivacyWidgetAndHandsItBackOnClosing) {
    services::QmCommon::openAd = true;
    services::QmUtils::configJsonData = services::QmJson::parse(R"({"is_privacy": true, "is_more_game": true})");
    services::ServiceSettings::Current().directShowLog = true;
    OpenFrontEnd();
    // Checks that a widget lies wholly on the screen and covers no active, usable button. The
    // widget can be a button too and is skipped, or it would count as covering itself.
    const auto expectClear = [](const engine::GameObject& widget) {
        const engine::ui::Rect w = widget.GetComponent<engine::ui::RectTransform>()->ScreenRect();
        EXPECT_GE(w.x, 0) << widget.name();
        EXPECT_GE(w.y, 0) << widget.name();
        EXPECT_LE(w.x + w.width, static_cast<float>(engine::Screen::width())) << widget.name();
        EXPECT_LE(w.y + w.height, static_cast<float>(engine::Screen::height())) << widget.name();
        for (engine::ui::Button* b : engine::FindObjectsOfType<engine::ui::Button>(false)) {
            if (&b->gameObject() == &widget || !b->IsInteractable()) continue;
            const engine::ui::Rect r = b->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
            const bool overlap =
                w.x < r.x + r.width && r.x < w.x + w.width && w.y < r.y + r.height && r.y < w.y + w.height;
            EXPECT_FALSE(overlap) << widget.name() << " covers " << b->gameObject().name();
        }
    };
    engine::LogCapture log;
    Press("NewMainPanel/SetBtn");
    Run(0.7f);
    // The log line says that the banner ad is shown at location 3.
    EXPECT_TRUE(log.Contains("展示Banner广告 #location=3"));
    ASSERT_TRUE(services::QmUtils::privacyWidget);
    engine::GameObject& sheet = At("NewMainPanel/SetAnchor/SetContent");
    EXPECT_EQ(services::QmUtils::privacyWidget->transform().parent(), &sheet.transform());
    expectClear(*services::QmUtils::privacyWidget);

    // Invoked directly, so this step depends on the handler alone and not on where the widget is
    // drawn.
    services::QmUtils::privacyWidget->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Run(0.1f);
    ASSERT_TRUE(services::QmUtils::privacyPanel);
    Key("escape");
    Frame();
    EXPECT_FALSE(services::QmUtils::privacyPanel) << "Esc leaves the terms";
    EXPECT_TRUE(At("NewMainPanel").GetComponent<game::NewMainPanel>()->openSetPanel) << "and only them";

    // The log is emptied, so the line about hiding the banner can only come from the drawer's
    // closing.
    log.Clear();
    Key("escape");
    Run(0.7f);
    EXPECT_FALSE(sheet.activeSelf());
    EXPECT_TRUE(log.Contains("隐藏Banner广告"));
    engine::GameObject& menu = At("NewMainPanel");
    ASSERT_TRUE(services::QmUtils::moreGamesWidget);
    // The same privacy widget that sat on the drawer must now hang on the main panel, next to the
    // one for more games. Both are checked again because their places have changed.
    for (const auto& widget : {services::QmUtils::privacyWidget, services::QmUtils::moreGamesWidget}) {
        EXPECT_EQ(widget->transform().parent(), &menu.transform()) << widget->name();
        EXPECT_TRUE(widget->activeInHierarchy()) << widget->name();
        expectClear(*widget);
    }
}

// With level 1 current the select opens on its first page, where there is nothing to go back to,
// so the back button is faint and dead. Two forward steps with no time between them must move one
// page only, from 0 to 1, and once on page 1 the back button works again.
TEST_F(MenusTest, TheStepButtonsDimAtTheEndsAndIgnoreASecondPressTooSoon) {
    G::currentLevel = 1;
    OpenFrontEnd();
    Press("NewMainPanel/LevelBtn");
    auto& back = *At("NewSelectPanel/BackwardBtn").GetComponent<engine::ui::Button>();
    EXPECT_FLOAT_EQ(back.gameObject().GetComponent<engine::ui::Graphic>()->color.a, 0.3f);
    EXPECT_FALSE(back.interactable());
    Pages().ForwardButtonPressed();
    Pages().ForwardButtonPressed();
    EXPECT_EQ(Pages().currentCharacter, 1);
    Run(0.5f);
    EXPECT_TRUE(back.interactable());
}

// Arrows move a visible focus, Enter presses, Esc goes back; the level select scrolls to the focus.
TEST_F(MenusTest, KeysMoveTheFocusPressAndGoBack) {
    // Eight open levels reach into the second page, so the focus can step from level 5 to level 6.
    G::unlockLevel = 8;
    Prefs::SetInt("UnlockLevel", 8);
    OpenFrontEnd();
    EXPECT_EQ(Focused(), "StartGameBtn");
    EXPECT_TRUE(Shown("NewMainPanel/StartGameBtn/FocusRing"));
    Key("left");
    EXPECT_EQ(Focused(), "ShopBtn");
    Key("up");
    EXPECT_EQ(Focused(), "LevelBtn");
    Key("return");
    EXPECT_TRUE(Shown("NewSelectPanel"));
    EXPECT_FALSE(Shown("NewMainPanel"));
    // Gives the select a frame to come up, so that the topmost navigator is its own and not the
    // main menu's.
    Frame();
    engine::ui::FocusNavigator* top = engine::ui::FocusNavigator::Top();
    ASSERT_NE(top, nullptr);
    // Level 5 is the last on its page, so one step to the right has to cross to the next page.
    top->Focus(Level(5).gameObject().GetComponent<engine::ui::Button>());
    Key("right");
    // Every page has a LevelGrid0, so the name alone does not prove the crossing; the page index
    // checked below does.
    EXPECT_EQ(Focused(), "LevelGrid0");
    Run(1);
    EXPECT_EQ(Pages().currentCharacter, 1) << "the page of the focused level came into view";
    Key("escape");
    EXPECT_TRUE(Shown("NewMainPanel"));
}

// A controller's d-pad, A and shoulder buttons do the same.
TEST_F(MenusTest, AControllerNavigatesAndPagesTheLevelSelect) {
    OpenFrontEnd();
    // Presses and releases one button of controller 0, with a frame after each so both changes are
    // seen. The controller is reported as connected before each press.
    auto pad = [this](const char* button) {
        engine.input().controllers().OnConnected(0);
        engine.input().controllers().OnButton(0, button, true);
        Frame();
        engine.input().controllers().OnButton(0, button, false);
        Frame();
    };
    pad("dpright");
    EXPECT_EQ(Focused(), "MatchBtn");
    pad("dpdown");
    EXPECT_EQ(Focused(), "videoBtn") << "the skin island's offer under it";
    // Goes back the way it came, so the focus returns to the start button before the left side is
    // tried.
    pad("dpup");
    pad("dpleft");
    EXPECT_EQ(Focused(), "StartGameBtn");
    pad("dpleft");
    EXPECT_EQ(Focused(), "ShopBtn");
    pad("dpup");
    EXPECT_EQ(Focused(), "LevelBtn");
    pad("a");
    ASSERT_TRUE(Shown("NewSelectPanel"));
    pad("rightshoulder");
    EXPECT_EQ(Pages().currentCharacter, 1);
    // A page step that follows too closely on another is ignored, so some time passes between the
    // shoulder button and the wheel.
    Run(0.2f);
    engine.input().OnWheel({0, 1});
    Frame();
    EXPECT_EQ(Pages().currentCharacter, 0) << "the wheel turned up goes back a page";
    pad("b");
    EXPECT_TRUE(Shown("NewMainPanel"));
}

// The front end on a saved profile, started again as a new launch would.
class MenusOnProfileTest : public MenusTest {
protected:
    void SetUp() override {
        // The store has to be in place before the base SetUp launches the game, so that the launch
        // already works on the profile. The engine gets a bare pointer, and the fixture stays the
        // owner.
        store_ = engine::KeyValueStore::Open(folder_ / "progress.db");
        engine.SetStore(store_.get());
        MenusTest::SetUp();
    }
    // The engine ends before its store does.
    void TearDown() override { EndEngine(); }
    void Relaunch() {
        store_.reset();
        Restart();
        // The same file is opened again, so the new session knows only what the old one had
        // written to it.
        store_ = engine::KeyValueStore::Open(folder_ / "progress.db");
        engine.SetStore(store_.get());
        Launch();
    }

    // Declared before the store, because members are destroyed in reverse order: the store closes
    // its file before the folder goes.
    support::ScratchFolder folder_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

// The switches are saved at once: they hold after the game starts again.
TEST_F(MenusOnProfileTest, TheSoundAndMusicSwitchesSurviveARestart) {
    OpenFrontEnd();
    Press("NewMainPanel/SetBtn");
    Run(0.7f);
    EXPECT_TRUE(At("NewMainPanel").GetComponent<game::NewMainPanel>()->openSetPanel);
    Press("NewMainPanel/SetAnchor/SetContent/SoundBtn");
    EXPECT_FALSE(G::soundOn);
    EXPECT_TRUE(Shown("NewMainPanel/SetAnchor/SetContent/SoundBtn/soundBanned"));
    Relaunch();
    OpenFrontEnd();
    // The sound must still be off, while the music, which nobody touched, must still be on; this
    // shows that the two switches are kept apart.
    EXPECT_FALSE(G::soundOn);
    EXPECT_TRUE(G::musicOn);
    // The drawer has to be opened first, because Shown also asks that every parent of the sign be
    // active.
    Press("NewMainPanel/SetBtn");
    EXPECT_TRUE(Shown("NewMainPanel/SetAnchor/SetContent/SoundBtn/soundBanned"));
}

// The battle button opens battle mode's intro, which goes on to a battle ride.
TEST_F(MenusTest, TheBattleButtonOpensTheBattleIntro) {
    OpenFrontEnd();
    Press("NewMainPanel/MatchBtn");
    EXPECT_TRUE(Shown("MatchPanel"));
    // Waits for both the battle flag and the front end's disappearance, since the flag alone would
    // not show that the ride's scene has come. The limit of 8 leaves room for the intro.
    ASSERT_TRUE(RunUntil([] { return G::isBattle && game::NewMainPanel::Find() == nullptr; }, 8));
}

}  // namespace

namespace {

// Of two screens up at once, the one on top takes the keys: Esc closes the coin videos, not the shop.
TEST_F(MenusTest, TheScreenOnTopTakesTheKeys) {
    OpenFrontEnd();
    Press("NewMainPanel/ShopBtn");
    Press("ShopPanel/CoinBar/CoinVideoBtn");
    Run(0.4f);
    // The focus on a video button shows that the coin screen's navigator is now the topmost,
    // although the shop is still open beneath it.
    EXPECT_EQ(Focused(), "VideoBtn2000");
    Key("escape");
    Run(0.5f);
    EXPECT_FALSE(Shown("RewardPanel"));
    EXPECT_TRUE(Shown("ShopPanel"));
    // With the coin screen gone, the same key now reaches the shop and closes it.
    Key("escape");
    EXPECT_TRUE(Shown("NewMainPanel"));
}

}  // namespace

namespace {

// The battle invitation comes on every so many openings of the main menu, by the remote switches,
// once the player has passed the first level; accepting opens the battle intro, declining (a click,
// Esc) leaves the menu as it was.
class InvitationTest : public support::FrontEnd {
protected:
    // The remote switches as the server would send them.
    void Switches(int showChallenge, int frequency) {
        // Builds the two switches as JSON: Switches(1, 2) gives
        // {"isShow_challenge":1,"show_challenge_frequency":2}. It must run before the front end is
        // opened, which is when they are read.
        services::QmCommon::openAd = true;
        services::QmUtils::configJsonData =
            services::QmJson::parse("{\"isShow_challenge\":" + std::to_string(showChallenge) +
                                    ",\"show_challenge_frequency\":" + std::to_string(frequency) + "}");
    }
    // The first opening counts with the switches from before the server's: start counting after it.
    void CloseInvitation() {
        // Sets the count of openings back to 0 and hides the message directly, which works whether
        // or not the first opening brought it up.
        G::isShowChallengeMsg = 0;
        At("ChallengeMsg").SetActive(false);
    }
    // Leaves the menu for the level select and comes back.
    void Reopen() {
        // The pauses let each screen settle before the next input. Coming back by Esc is what
        // counts as another opening of the main menu.
        Press("NewMainPanel/LevelBtn");
        Run(0.3f);
        Key("escape");
        Run(0.3f);
    }
};

TEST_F(InvitationTest, ComesEverySoManyOpeningsOnlyPastLevelOne) {
    struct Case {
        int unlockLevel, showChallenge, frequency;
        const char* pattern;  // per opening after the first: 'x' the invitation shows
    };
    // Past level one and with the switch at 1 or 3, the message comes whenever the count reaches
    // the frequency: with 2, the first opening only counts and the second shows it, giving ".x.x".
    // A switch of 2 keeps it away even at frequency 1, and so does having only level 1 unlocked.
    for (const Case& c : {Case{1, 1, 2, "...."}, Case{3, 1, 2, ".x.x"}, Case{3, 3, 1, "xxxx"}, Case{3, 2, 1, "...."},
                          Case{3, 1, 3, "..x..x"}}) {
        SCOPED_TRACE(std::to_string(c.unlockLevel) + " " + std::to_string(c.showChallenge) + " " +
                     std::to_string(c.frequency));
        Prefs::SetInt("UnlockLevel", c.unlockLevel);
        G::unlockLevel = c.unlockLevel;
        Switches(c.showChallenge, c.frequency);
        OpenFrontEnd();
        ASSERT_EQ(G::show_challenge_frequency, c.frequency) << "the switches were read";
        CloseInvitation();
        std::string seen;
        // The pattern's length sets how many openings are tried, so a longer pattern tests more of
        // them.
        for (std::size_t i = 0; i < std::string(c.pattern).size(); ++i) {
            Reopen();
            seen += Shown("ChallengeMsg") ? 'x' : '.';
            // An invitation left open would lie over the menu and take the input that the next
            // Reopen needs.
            if (Shown("ChallengeMsg")) Press("ChallengeMsg/bk/CloseBtn");
        }
        // Comparing whole strings shows on a failure at which opening the two differ.
        EXPECT_EQ(seen, c.pattern);
    }
}

TEST_F(InvitationTest, AcceptingOpensTheBattleIntroAndDecliningKeepsTheMenu) {
    Prefs::SetInt("UnlockLevel", 3);
    G::unlockLevel = 3;
    // A frequency of 1 brings the invitation at every opening, so each Reopen below can count on
    // it.
    Switches(1, 1);
    OpenFrontEnd();
    CloseInvitation();
    // Both ways of declining must end alike: message and banner gone, main menu still there and no
    // battle intro.
    for (const char* decline : {"escape", "click"}) {
        SCOPED_TRACE(decline);
        Reopen();
        ASSERT_TRUE(Shown("ChallengeMsg"));
        EXPECT_NE(engine::GameObject::Find("NativeBanner(Clone)"), nullptr) << "the invitation's banner";
        std::string(decline) == "escape" ? Key("escape") : Press("ChallengeMsg/bk/CloseBtn");
        EXPECT_FALSE(Shown("ChallengeMsg"));
        EXPECT_EQ(engine::GameObject::Find("NativeBanner(Clone)"), nullptr) << "its banner goes with it";
        EXPECT_TRUE(Shown("NewMainPanel"));
        EXPECT_FALSE(Shown("MatchPanel"));
    }
    // The invitation was declined twice by now and must still come again, this time to be
    // accepted.
    Reopen();
    Press("ChallengeMsg/bk/AcceptBtn");
    EXPECT_FALSE(Shown("ChallengeMsg"));
    EXPECT_TRUE(Shown("MatchPanel"));
}

}  // namespace
