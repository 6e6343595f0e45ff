#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRide.h"
#include "app/ScriptedRide.h"
#include "engine/core/Engine.h"
#include "game/controls/Autopilot.h"
#include "game/flow/UIManager.h"
#include "tests/support/GameProcess.h"
#include "tests/support/LaunchedGame.h"

namespace {

// A ride had again in the same run, after whatever ran before it, is the ride a new run has: the
// autopilot's rides to their ends, again from a new scene load and through the restart button.
class RideAgainTest : public support::LaunchedGame {
protected:
    static app::Options Autopilot(int level) {
        app::Options options;
        options.autopilot = true;
        options.level = level;
        options.seed = 1;
        return options;
    }

    // The restart button on the ended ride, then the autopilot rides the new one to its end.
    std::string RestartAndRide(const app::Options& options) {
        game::UIManager* flow = game::UIManager::Current();
        if (!flow) return "no flow controller";
        flow->Restart("restart");
        Frame(0);
        game::Autopilot::Attach(options.rider, options.seed);
        const double start = engine.time().time;
        for (int f = 0; f < app::ScriptedRideFrames(options, options.level); ++f) {
            Frame(options.frameTime);
            if (app::RideEnded()) break;
        }
        return app::FormatSummary(app::SummariseRide(start));
    }
};

TEST_F(RideAgainTest, ARideHadAgainInTheSameRunIsTheRideOfANewRun) {
    for (int level : {3, 7}) {
        SCOPED_TRACE(level);
        const app::Options options = Autopilot(level);
        const std::string fresh =
            support::RunGame("--headless --autopilot --seed 1 --level " + std::to_string(level)).out;
        const std::string first = app::FormatSummary(app::RunHeadlessRide(engine, options));
        EXPECT_EQ(first + "\n", fresh);
        // Odd frames between, so the next load falls anywhere in a fixed step.
        Frames(7);
        EXPECT_EQ(app::FormatSummary(app::RunHeadlessRide(engine, options)), first) << "a new scene load";
        EXPECT_EQ(RestartAndRide(options), first) << "the restart button";
    }
}

}  // namespace
