#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRide.h"
#include "bench/BootedGame.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

using G = game::GlobalValuesManager;

constexpr float kFrame = 1 / 60.f;

using Game = bench::BootedGame;

// Loading the "Game" scene with one level: the level's ground, objects and the rider, built from
// the registered level. The load happens at the end of the frame that asks for it.
void BM_LoadLevelIntoGame(benchmark::State& state) {
    Game game;
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        G::isBattle = false;
        G::currentLevel = level;
        engine::Prefs::SetInt("CurrentLevel", level);
        game.engine.LoadScene(scenes::kRideScene);
        game.engine.RunFrame(0);
        // A frame of riding before the next load, as in the game: Box2D files the new colliders
        // away at its first step; without one, removing them again costs it time of its own.
        state.PauseTiming();
        game.engine.RunFrame(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelIntoGame)->Arg(1)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// A real ride of the last level, every kind of object in it, as `nitroridge --headless --autopilot
// --level 100 --seconds 90` rides it: the frames after the load are timed (it finishes first). Each
// ride in a game of its own, as the executable's: a second ride in the same engine would draw on
// where the first left its random source, and go otherwise.
void BM_HeadlessRide90s(benchmark::State& state) {
    const app::Options options = app::ParseCommandLine(
        {"--headless", "--autopilot", "--level", std::to_string(levelgen::kLevelCount), "--seconds", "90"});
    app::RideSummary ride;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        state.ResumeTiming();
        ride = app::RunHeadlessRide(game->engine, options);
        state.SetIterationTime(ride.seconds);
    }
    state.SetLabel(ride.result);
    state.counters["ride_seconds"] = ride.time;
    state.counters["frames"] = static_cast<double>(ride.frames);
}
BENCHMARK(BM_HeadlessRide90s)->UseManualTime()->Unit(benchmark::kMillisecond);

// The autopilot through every level, one after the other in one process, each ride until it ends,
// exactly as `nitroridge --headless --autopilot --level N` rides it.
void BM_AutopilotSweep(benchmark::State& state) {
    Game game;
    int finished = 0;
    double rideSeconds = 0;
    std::string unfinished;
    for (auto _ : state) {
        finished = 0;
        rideSeconds = 0;
        unfinished.clear();
        for (int level = 1; level <= levelgen::kLevelCount; ++level) {
            app::Options options =
                app::ParseCommandLine({"--headless", "--autopilot", "--level", std::to_string(level)});
            const app::RideSummary ride = app::RunHeadlessRide(game.engine, options);
            finished += ride.result == "finished";
            if (ride.result != "finished") unfinished += " " + std::to_string(level) + ":" + ride.result;
            rideSeconds += ride.time;
        }
    }
    state.SetLabel(unfinished.empty() ? "all finished" : "unfinished" + unfinished);
    state.counters["levels_finished"] = finished;
    state.counters["ride_seconds"] = rideSeconds;
}
BENCHMARK(BM_AutopilotSweep)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
