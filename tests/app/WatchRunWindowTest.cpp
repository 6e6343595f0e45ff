#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/flow/RevivePanel.h"
#include "game/replay/Replay.h"
#include "game/replay/RideWatch.h"
#include "game/state/GameSettings.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"
#include "tests/support/GameDisplay.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowSteps.h"

namespace {

namespace fs = std::filesystem;
using G = game::GlobalValuesManager;

// Waits on the game's clock: longer than any ride's clock, and than a result screen's slide and count.
constexpr double kRideWaitSeconds = 120;
constexpr double kScreenWaitSeconds = 15;

// A ride in a real window on a virtual display, then its run watched from the result screen with
// the mouse, as a player would: the watched ride ends as the ride did, on the same screen, which
// gives nothing a second time.
class WatchRunWindowTest : public ::testing::Test {
protected:
    struct Session {
        const char* name;
        bool english;
        // Ridden on the keys into a crash on level 2, else the autopilot rides level 1 to the finish: on a
        // fresh profile that is the win that stores the next level, with the throttle lesson up.
        bool crash;
        bool skipWithBack;  // BACK skips the watched run, else it is watched to its end
    };

    static std::string Caption(const std::string& path) {
        engine::GameObject* o = support::OnCanvas(path);
        auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return text && o->activeInHierarchy() ? text->text : "";
    }
    static void Shot(app::WindowRide& ride, const std::string& name) {
        const fs::path file = support::ArtefactPath(name + ".png");
        ASSERT_TRUE(ride.SaveFrame(file)) << file;
        ASSERT_TRUE(engine::LoadPng(file)) << file;
    }

    // Waits out the result screen (past the revive offer of a crash, declined) until its watch
    // button is up.
    static bool ReachResult(app::WindowRide& ride, const std::string& screen) {
        return support::StepGameUntil(
            ride,
            [&] {
                if (auto* revive = engine::FindObjectOfType<game::RevivePanel>();
                    revive && support::ShownOnCanvas("RevivePanel"))
                    revive->Close();
                return support::ShownOnCanvas(screen + "/bk/WatchBtn");
            },
            kScreenWaitSeconds);
    }

    void Run(const Session& s) {
        SCOPED_TRACE(s.name);
        support::ScratchFolder profile(s.name);
        auto store = engine::KeyValueStore::Open(profile / "progress.db");
        engine::Engine engine;
        engine.SetStore(store.get());
        game::GameSettings::Current().isEnglish = s.english;
        support::InstallGameContent();
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);
        app::Options options;
        options.level = s.crash ? 2 : 1;
        options.levelGiven = true;
        options.mute = true;
        options.autopilot = !s.crash;
        options.seed = 1;
        options.screenshot = profile / "last.png";  // the window keeps its frames
        app::WindowRide ride(engine, options);
        const std::string screen = s.crash ? "GameOverPanel" : "FinishPanel";

        if (s.crash) {
            // Full throttle leaning back: over the bike goes, head first.
            support::StepGameFor(ride, 0.5);
            support::PushKey(SDLK_d, true);
            support::PushKey(SDLK_s, true);
        } else {
            // A pause on the way: the watched run never opens the pause screen.
            support::StepGameFor(ride, 4);
            support::PressKey(ride, SDLK_ESCAPE);
            support::StepGameFor(ride, 1.5);
            support::PressKey(ride, SDLK_ESCAPE);
        }
        ASSERT_TRUE(support::StepGameUntil(
            ride, [&] { return ride.LastResult().has_value(); }, kRideWaitSeconds));
        support::PushKey(SDLK_d, false);
        support::PushKey(SDLK_s, false);
        const game::ReplayResult rode = *ride.LastResult();
        EXPECT_EQ(rode.result, s.crash ? "crashed" : "finished");
        ASSERT_TRUE(ReachResult(ride, screen));
        // Past the count of the coins: what the ride earned is credited.
        support::StepGameFor(ride, 6);
        const int coins = G::coin;
        EXPECT_EQ(Caption(screen + "/bk/WatchBtn/Caption"), s.english ? "WATCH RUN" : "");
        EXPECT_EQ(Caption(screen + "/bk/WatchBtn/CaptionCN"), s.english ? "" : "观看回放");
        Shot(ride, std::string("watch-offer-") + s.name);

        support::ClickOnCanvas(ride, screen + "/bk/WatchBtn");
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return game::RideWatch::Watching() && support::ShownOnCanvas("WatchBar"); },
            kScreenWaitSeconds));
        EXPECT_FALSE(ride.LastResult()) << "the watched run rides";
        support::StepGameFor(ride, s.crash ? 0.8 : 2.0);
        Shot(ride, std::string("watching-") + s.name);
        if (s.skipWithBack) support::ClickOnCanvas(ride, "WatchBar/WatchBackBtn");
        ASSERT_TRUE(support::StepGameUntil(
            ride, [&] { return ride.LastResult().has_value(); }, kRideWaitSeconds));
        EXPECT_EQ(*ride.LastResult(), rode) << "the watched run rides as the ride did";

        // Its result screen again, straight (no revive offer for a run watched), giving nothing.
        bool offeredRevive = false;
        ASSERT_TRUE(support::StepGameUntil(
            ride,
            [&] {
                offeredRevive = offeredRevive || support::ShownOnCanvas("RevivePanel");
                return support::ShownOnCanvas(screen + "/bk/WatchBtn");
            },
            kScreenWaitSeconds));
        EXPECT_FALSE(offeredRevive);
        EXPECT_FALSE(support::ShownOnCanvas("WatchBar")) << "BACK goes with the watched ride";
        support::StepGameFor(ride, 6);
        EXPECT_EQ(G::coin, coins) << "a watched win pays once";
        Shot(ride, std::string("watched-result-") + s.name);
        ride.Finish();
    }
};

TEST_F(WatchRunWindowTest, TheResultScreenReplaysTheRunJustMadeInBothLanguages) {
    if (!support::GameDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    support::GameDisplay display;
    ASSERT_TRUE(display.problem().empty()) << display.problem();
    const Session sessions[] = {
        {"crash-en", true, true, false},
        {"finish-zh", false, false, true},
    };
    for (const Session& s : sessions) Run(s);
}

}  // namespace
