#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/input/GameControllers.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/state/GlobalValuesManager.h"
#include "tests/game/flow/FlowRide.h"

namespace {

using engine::Prefs;
using G = game::GlobalValuesManager;

class RatePanelTest : public support::FlowRide {
protected:
    bool CardUp() { return Shown("RatePanel/bk"); }
};

// Only the level the switch names brings the card, and only while it was never shown.
TEST_F(RatePanelTest, ShowsOnTheNamedLevelOnly) {
    struct Case {
        int switchLevel;
        int shownBefore;
        int rideLevel;
        bool shows;
    };
    for (const Case& c : {Case{7, 0, 7, true}, Case{7, 0, 6, false}, Case{0, 0, 1, false}, Case{7, 1, 7, false}}) {
        SCOPED_TRACE("switch " + std::to_string(c.switchLevel) + ", ride " + std::to_string(c.rideLevel));
        Prefs::SetInt("hasShowRate", c.shownBefore);
        G::isShowRatePanel = c.switchLevel;
        RideLevel(c.rideLevel);
        EXPECT_EQ(CardUp(), c.shows);
        EXPECT_EQ(Shown("RatePanel/Mask"), c.shows);
        EXPECT_EQ(engine::Time::TimeScale(), c.shows ? 0 : 1);
        EXPECT_EQ(Prefs::GetInt("hasShowRate", 0), c.shows ? 1 : c.shownBefore);
        if (c.shows) Press("RatePanel/bk/CloseBtn");
    }
}

// The card holds the game until it is closed, by either button, by Esc or by a controller's B; the
// pause keys do not open the pause screen under it, nor does the key that closed it; entering the
// level again brings no card.
TEST_F(RatePanelTest, ClosingRunsTheGameAndItNeverComesBack) {
    for (const char* way : {"RatePanel/bk/RateBtn", "RatePanel/bk/CloseBtn", "escape", "pad b"}) {
        SCOPED_TRACE(way);
        Prefs::SetInt("hasShowRate", 0);
        G::isShowRatePanel = 7;
        RideLevel(7);
        ASSERT_TRUE(CardUp());
        const float left = G::remainTime;
        Run(0.5f);
        EXPECT_EQ(G::remainTime, left) << "the clock stands still under the card";
        const std::string how = way;
        if (how == "escape") {
            Pad("start");  // the pause waits while the card is up
            EXPECT_FALSE(Shown("StopPanel"));
            Tap(way);
        } else if (how == "pad b") {
            Pad("b");
        } else {
            Press(way);
        }
        Run(0.3f);  // the card slides away
        EXPECT_FALSE(CardUp());
        EXPECT_FALSE(Shown("RatePanel/Mask"));
        EXPECT_FALSE(Shown("StopPanel"));
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        RideLevel(7);
        EXPECT_FALSE(CardUp());
    }
}

// The card comes down from wholly above the window to its middle while the game stands still,
// whatever the window's size and shape; its stars grow and light up on the same frozen clock.
TEST_F(RatePanelTest, SlidesInFromOutOfSightOnFrozenTime) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1920, 1080}, Size{1280, 720}, Size{1440, 900}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        engine::Screen::SetSize(size.width, size.height);
        Prefs::SetInt("hasShowRate", 0);
        G::isShowRatePanel = 7;
        RideLevel(7);
        auto* card = Screen("RatePanel/bk").GetComponent<engine::ui::RectTransform>();
        EXPECT_GT(card->ScreenRect().yMin(), size.height * 0.97f) << "starts out of sight";
        Run(0.5f);
        EXPECT_NEAR(card->ScreenCenter().x, size.width / 2.0f, 2);
        EXPECT_NEAR(card->ScreenCenter().y, size.height / 2.0f, 2);
        EXPECT_FALSE(Shown("RatePanel/bk/Stars/Ding")) << "lights only once grown";
        Run(0.6f);
        EXPECT_TRUE(Shown("RatePanel/bk/Stars/Ding"));
        EXPECT_NEAR(Screen("RatePanel/bk/Stars").transform().localScale().x, 1.2f, 1e-3f);
        EXPECT_EQ(engine::Time::TimeScale(), 0);
        Press("RatePanel/bk/CloseBtn");
    }
}

}  // namespace
