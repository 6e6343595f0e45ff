#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/controls/InputPanel.h"
#include "game/flow/TimeOverPanel.h"
#include "game/flow/UIManager.h"
#include "game/replay/Replay.h"
#include "game/replay/RideWatch.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelInfo.h"
#include "services/core/QmCommon.h"
#include "services/settings/ServiceSettings.h"
#include "tests/game/flow/FlowRide.h"

namespace {

using engine::Prefs;
using G = game::GlobalValuesManager;

class FlowControllerTest : public support::FlowRide {
protected:
    game::InputPanel& Controls() { return *Screen("InputPanel").GetComponent<game::InputPanel>(); }
    // The level of the ride that is loaded, by its level file ("level_012(Clone)").
    static std::string LoadedLevel() {
        auto* info = engine::FindObjectOfType<game::LevelInfo>();
        return info ? info->gameObject().name() : "";
    }
    static std::string LevelObject(int level) {
        char name[32];
        std::snprintf(name, sizeof name, "level_%03d(Clone)", level);
        return name;
    }
};

// However often a ride's end is reported, the flow acts on it once: one crash picture, one win,
// one time-out screen.
TEST_F(FlowControllerTest, EachOutcomeIsActedOnOnce) {
    struct Case {
        const char* name;
        std::function<void()> report;
        const char* line;  // the flow's log line for it
        const char* screen;
        float wait;  // s until the screen is up
    };
    const std::vector<Case> cases = {
        {"crash", [] { G::isGameOver = true; }, "失败", "LoseAni", game::UIManager::kLoseAniDelay + 0.1f},
        {"finish", [] { G::isFinish = true; }, "完成了", "WinAni", 0.1f},
        {"time-out", [] { G::isOverTime = true; }, "超时了", "TimeOverPanel", 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RideLevel(12);
        engine::LogCapture log;
        c.report();
        Frame();
        Run(1);  // the panel has gone and cleared the crash flag by now
        c.report();
        Run(c.wait);
        c.report();
        Frame();
        EXPECT_EQ(Lines(log, c.line), 1);
        EXPECT_TRUE(Shown(c.screen));
        EXPECT_TRUE(G::isOverPanelShow);
        engine::Time::SetTimeScale(1);
    }
}

// The finish line and a hazard in the same step: both are acted on, the crash first.
TEST_F(FlowControllerTest, AWinAndACrashInOneFrameBothAct) {
    RideLevel(12);
    engine::LogCapture log;
    G::isGameOver = true;
    G::isFinish = true;
    Frame();
    EXPECT_EQ(Lines(log, "失败"), 1);
    EXPECT_EQ(Lines(log, "完成了"), 1);
}

// The clock stops with the win: a time-out reported after it is not also a loss.
TEST_F(FlowControllerTest, NoTimeOutAfterTheWin) {
    RideLevel(12);
    G::isFinish = true;
    Frame();
    const float left = Controls().totalTime;
    Run(0.3f);
    EXPECT_EQ(Controls().totalTime, left) << "the clock stopped at the finish";
    G::isOverTime = true;
    Run(0.5f);
    EXPECT_FALSE(Shown("TimeOverPanel"));
}

// Next level: the counters move on and are stored, the last level leads back to level 1, and a
// skin-trial offer that is due but has no screen yet does not leave the player stuck.
TEST_F(FlowControllerTest, NextLevelMovesTheCountersOnAndLoadsTheRide) {
    struct Case {
        int level;
        bool trialDue;
        int next;
    };
    for (const Case& c : {Case{7, false, 8}, Case{100, false, 1}, Case{100, true, 1}, Case{7, true, 8}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.trialDue ? ", trial due" : ""));
        RideLevel(c.level);
        const int count = G::levelCount;
        G::showTrySkinPanel = c.trialDue ? G::showTrySkinPanelTimes - 1 : 0;
        G::isAllUnlockSkin = false;
        G::hasJiSuanFinishPanelResult = true;
        Flow().NextLevel();
        EXPECT_EQ(G::currentLevel, c.next);
        EXPECT_EQ(G::levelCount, count + 1);
        EXPECT_EQ(Prefs::GetInt("CurrentLevel"), c.next);
        EXPECT_EQ(Prefs::GetInt("LevelCount"), count + 1);
        Frame();
        // A trial due between levels offers a bike first (not past the last level); declining it
        // goes on to the next ride.
        const bool offered = c.trialDue && c.level < G::maxLevel;
        EXPECT_EQ(Shown("TrySkinPanel"), offered);
        if (offered) Press("TrySkinPanel/bk/CloseBtn");
        EXPECT_EQ(LoadedLevel(), LevelObject(c.next)) << "the next ride is loaded";
        EXPECT_FALSE(G::isOverPanelShow);
    }
}

// Pressed before the level-complete screen has stored its result, next level waits for it and
// reports the press once, however many times it looks again.
TEST_F(FlowControllerTest, NextLevelWaitsForTheResultAndReportsThePressOnce) {
    services::QmCommon::openAd = true;
    services::ServiceSettings::Current().directShowLog = true;
    RideLevel(3);
    Prefs::SetInt("CurrentLevel", 3);
    engine::LogCapture log;
    G::hasJiSuanFinishPanelResult = false;
    Flow().NextLevel();
    Run(0.55f);
    EXPECT_EQ(G::currentLevel, 3) << "still waiting";
    G::hasJiSuanFinishPanelResult = true;
    Run(0.15f);
    EXPECT_EQ(G::currentLevel, 4);
    EXPECT_EQ(Lines(log, "[QmCommon]:上报自定义事件:关卡:3用户成功弹窗-点击-Next"), 1);
}

// A revive by video: the rider back on the bike, the clock full again, the controls back, the
// offer gone and the message shown. A video that fails changes nothing but the message.
TEST_F(FlowControllerTest, ReviveIsPaidByAVideoAndAFailedOneChangesNothing) {
    for (bool pays : {false, true}) {
        SCOPED_TRACE(pays ? "video watched" : "video failed");
        RideLevel(12);
        if (!pays) VideosFail();
        G::isGameOver = true;
        ASSERT_TRUE(RunUntil([this] { return Shown("RevivePanel"); }, 6));
        Run(0.5f);  // the card has slid in
        const bool panelShown = Shown("InputPanel");
        Press("RevivePanel/bk/ReviveBtn");
        if (pays) {
            EXPECT_FALSE(Shown("RevivePanel"));
            EXPECT_TRUE(Shown("InputPanel"));
            EXPECT_NEAR(Controls().totalTime, 90, 0.1f);
            EXPECT_FALSE(G::isGameOver || G::isOverPanelShow || Flow().hasShowLoseAni);
            EXPECT_EQ(PopUpText("WatchVideoSuccessMsg"), "Revive success!");
        } else {
            EXPECT_TRUE(Shown("RevivePanel"));
            EXPECT_EQ(Shown("InputPanel"), panelShown);
            EXPECT_TRUE(G::isOverPanelShow && Flow().hasShowLoseAni);
            EXPECT_EQ(PopUpText("WatchVideoFailMsg"), "No video right now. Try again later!");
        }
        services::QmCommon::openAd = false;
    }
}

// The revive offer runs out after nine one-second counts and the loss screen follows; its
// restart rides the level again, with time running.
TEST_F(FlowControllerTest, TheOfferRunsOutIntoTheLossScreenWhoseRestartRidesAgain) {
    RideLevel(12);
    G::isTrySkin = true;
    G::isGameOver = true;
    ASSERT_TRUE(RunUntil([this] { return Shown("RevivePanel"); }, 6));
    Run(8.9f);
    EXPECT_TRUE(Shown("RevivePanel")) << "still counting";
    Run(0.3f);
    EXPECT_FALSE(Shown("RevivePanel"));
    EXPECT_TRUE(Shown("GameOverPanel"));
    Run(0.5f);
    Press("GameOverPanel/bk/RestartBtn");
    EXPECT_EQ(LoadedLevel(), LevelObject(12));
    EXPECT_FALSE(G::isTrySkin) << "a bike trial ends with the restart";
    EXPECT_FALSE(Shown("GameOverPanel"));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

// The time-out screen freezes the ride; more time by video gives the full clock back and lets
// the ride go on.
TEST_F(FlowControllerTest, MoreTimeAfterTheTimeOutGivesTheClockBack) {
    RideLevel(12);
    Controls().totalTime = 0.05f;
    Run(1.2f);
    ASSERT_TRUE(Shown("TimeOverPanel"));
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "frozen under the time-out screen";
    Press("TimeOverPanel/bk/MoreTimeBtn");
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(Shown("InputPanel"));
    EXPECT_NEAR(Controls().totalTime, 90, 0.1f);
    EXPECT_FALSE(G::isOverTime || G::isOverPanelShow);
    Run(0.5f);
    EXPECT_FALSE(Shown("TimeOverPanel"));
    EXPECT_LT(Controls().totalTime, 90) << "the clock runs again";
}

// A ride's time-out screen offers the run once the window has it (after the frame that timed out);
// a watched run that times out ends there as its ride did, offered again but with no more time.
TEST_F(FlowControllerTest, TheTimeOutScreenOffersTheRunAndAWatchedOneNoMoreTime) {
    auto run = std::make_shared<game::Replay>();
    run->level = 12;
    run->Append({});
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "ride");
        RideLevel(12);
        if (watched) {
            ASSERT_TRUE(game::RideWatch::Watch());
            Frame();
            game::RideWatch::Begin();
            Frame();
        }
        Controls().totalTime = 0.05f;
        Run(1.2f);
        ASSERT_TRUE(Shown("TimeOverPanel"));
        if (!watched) {
            EXPECT_FALSE(Shown("TimeOverPanel/bk/WatchBtn")) << "no run on offer yet";
            game::RideWatch::Offer(run);
            Frame();
        }
        EXPECT_TRUE(Shown("TimeOverPanel/bk/WatchBtn"));
        EXPECT_EQ(Shown("TimeOverPanel/bk/MoreTimeBtn"), !watched);
        if (!watched) continue;
        Screen("TimeOverPanel").GetComponent<game::TimeOverPanel>()->WatchVideoToContinue();
        Run(0.5f);
        EXPECT_TRUE(Shown("TimeOverPanel")) << "a watched run gets no more time";
        EXPECT_LE(Controls().totalTime, 0);
    }
}

}  // namespace
