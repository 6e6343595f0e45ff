#include <gtest/gtest.h>

#include <chrono>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/WindowApp.h"
#include "engine/core/Engine.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"
#include "services/timer/QmTimer.h"
#include "tests/support/GameDisplay.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/WindowSteps.h"

namespace {

using G = game::GlobalValuesManager;

// A window event as the window manager would send it; a bare virtual display has none to send.
void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

// The ride in a real window on a virtual display. Minimised (or without the focus), the
// application is paused: the ride clock and the services timers stand still however long it
// stays away, and both go on once it is back.
TEST(WindowPauseTest, MinimisedTheTimersAndTheRideClockStopAndGoOnAfter) {
    if (!support::GameDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    support::GameDisplay display;
    ASSERT_TRUE(display.problem().empty()) << display.problem();
    {
        engine::Engine engine;
        support::InstallGameContent();
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);
        app::Options options;
        options.level = 2;
        options.levelGiven = true;
        // One sample a pixel: this is about the clocks, and a sanitised build paints slowly.
        options.supersample = 1;
        app::WindowRide ride(engine, options);
        int timerRuns = 0;
        services::QmTimer::SetInterval(
            0.05f, [&] { ++timerRuns; }, 0);

        // Under way: the clock runs down and the timer runs.
        support::StepWindowFor(ride, std::chrono::milliseconds(1500));
        ASSERT_GT(ride.frames(), 10);
        ASSERT_GT(G::remainTime, 0) << "the ride clock started";
        ASSERT_GT(timerRuns, 0);

        struct Away {
            const char* what;
            Uint8 leave;
            Uint8 back;
        };
        for (const Away& away : {Away{"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                 Away{"without the focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}}) {
            SCOPED_TRACE(away.what);
            PushWindowEvent(away.leave);
            ASSERT_TRUE(ride.Step());
            EXPECT_TRUE(ride.paused());
            EXPECT_TRUE(engine.applicationPaused());
            const float clock = G::remainTime;
            const int runs = timerRuns;
            const long frames = ride.frames();
            support::StepWindowFor(ride, std::chrono::milliseconds(600));
            EXPECT_EQ(G::remainTime, clock) << "the ride clock stood still";
            EXPECT_EQ(timerRuns, runs) << "the timers stood still";
            EXPECT_EQ(ride.frames(), frames) << "no frames while away";

            PushWindowEvent(away.back);
            ASSERT_TRUE(ride.Step());
            EXPECT_FALSE(ride.paused());
            EXPECT_FALSE(engine.applicationPaused());
            // The frame back does not carry the time away.
            EXPECT_GT(G::remainTime, clock - 0.1f);
            support::StepWindowFor(ride, std::chrono::milliseconds(600));
            EXPECT_LT(G::remainTime, clock - 0.2f) << "the ride clock goes on";
            EXPECT_GT(timerRuns, runs) << "the timers go on";
        }
        ride.Finish();
    }
}

}  // namespace
