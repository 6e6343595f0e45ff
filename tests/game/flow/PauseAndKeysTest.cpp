#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/GameControllers.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/StopPanel.h"
#include "game/flow/UIManager.h"
#include "game/frontend/ScreenParts.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/HeadCollisonEven.h"
#include "game/vehicle/RiderLookup.h"
#include "tests/game/flow/FlowRide.h"

namespace {

using engine::Prefs;
using G = game::GlobalValuesManager;

class PauseAndKeysTest : public support::FlowRide {
protected:
    engine::Vec3 Body(const char* screen) { return Screen(std::string(screen) + "/bk").transform().localPosition(); }
};

// Esc (or a controller's Start) opens the pause screen, which slides in although the game stands
// still, and closes it again: time runs, the panel goes.
TEST_F(PauseAndKeysTest, EscAndStartPauseAndResume) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "controller" : "keyboard");
        RideLevel(12);
        Run(1);
        pad ? Pad("start") : Tap("escape");
        EXPECT_TRUE(Shown("StopPanel"));
        EXPECT_EQ(engine::Time::TimeScale(), 0);
        const float left = G::remainTime;
        Run(0.5f);  // frozen: only unscaled time moves
        EXPECT_NEAR(Body("StopPanel").y, game::screens::kShownPosition.y, 1) << "slid in on unscaled time";
        EXPECT_EQ(G::remainTime, left) << "the clock stands still";
        pad ? Pad("start") : Tap("escape");
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        Run(0.4f);
        EXPECT_FALSE(Shown("StopPanel"));
        EXPECT_LT(G::remainTime, left);
    }
}

// The pause screen's switches turn sound and music off and on, kept in the saved progress, their
// "off" marks showing while they are off.
TEST_F(PauseAndKeysTest, SoundAndMusicSwitchesAreSaved) {
    RideLevel(12);
    Tap("escape");
    Run(0.5f);  // frozen: only unscaled time moves
    struct Case {
        const char* button;
        const char* key;
        bool* flag;
    };
    for (const Case& c : {Case{"StopPanel/bk/SoundBtn", "SoundOn", &G::soundOn},
                          Case{"StopPanel/bk/MusicBtn", "MusicOn", &G::musicOn}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(*c.flag);
        EXPECT_FALSE(Shown(std::string(c.button) + "/Banned"));
        Press(c.button);
        EXPECT_FALSE(*c.flag);
        EXPECT_EQ(Prefs::GetInt(c.key, -1), 0);
        EXPECT_TRUE(Shown(std::string(c.button) + "/Banned"));
        Press(c.button);
        EXPECT_TRUE(*c.flag);
        EXPECT_EQ(Prefs::GetInt(c.key, -1), 1);
        EXPECT_FALSE(Shown(std::string(c.button) + "/Banned"));
    }
}

// R (or a controller's Back) starts the level again at once, whatever is up: riding, paused, the
// revive offer, the time-out, the level-complete screen (the level just won, although the win
// already opened the next one).
TEST_F(PauseAndKeysTest, RRestartsTheLevelFromAnyState) {
    struct Case {
        const char* state;
        std::function<void()> reach;
        bool pad;
    };
    const std::vector<Case> cases = {
        {"riding", [] {}, false},
        {"paused", [this] { Tap("escape"); }, true},
        {"revive offer",
         [this] {
             game::riders::PlayerHeadCrash()->PlayerDie(true);
             ASSERT_TRUE(RunUntil([this] { return Shown("RevivePanel"); }, 6));
         },
         false},
        {"time-out",
         [this] {
             G::isOverTime = true;
             Run(1);
         },
         true},
        {"level complete",
         [this] {
             G::unlockLevel = 12;
             G::remainTime = 20;
             G::isFinish = true;
             Run(3.5f);
             ASSERT_TRUE(Shown("FinishPanel"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        RideLevel(12);
        Run(1);
        c.reach();
        const engine::Handle<game::UIManager> before(&Flow());
        c.pad ? Pad("back") : Tap("r");
        Frame();
        EXPECT_FALSE(before) << "the ride was left";
        ASSERT_NE(game::UIManager::Current(), nullptr) << "for a new one";
        EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 12);
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_FALSE(G::isOverPanelShow || G::isOverTime);
        Run(0.5f);
        EXPECT_LT(G::remainTime, 90) << "and it runs";
    }
}

// Leaving a frozen ride for the front end starts the front end with time running.
TEST_F(PauseAndKeysTest, HomeFromAFrozenRideRestoresTime) {
    RideLevel(12);
    Tap("escape");
    ASSERT_EQ(engine::Time::TimeScale(), 0);
    Screen("StopPanel").GetComponent<game::StopPanel>()->HomeBtn();
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    RideLevel(12);
    G::isOverTime = true;
    Run(1.2f);
    ASSERT_EQ(engine::Time::TimeScale(), 0) << "frozen under the time-out screen";
    Screen("GameOverPanel").GetComponent<game::GameOverPanel>()->BackToHome();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Frame();
    EXPECT_EQ(game::UIManager::Current(), nullptr) << "in the front end";
}

}  // namespace
