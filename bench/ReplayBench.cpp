#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRide.h"
#include "bench/BootedGame.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "game/controls/Autopilot.h"
#include "game/replay/BestRuns.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayRider.h"
#include "game/replay/RideRecorder.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"

namespace {

using G = game::GlobalValuesManager;

constexpr float kFrame = 1 / 60.f;
// The expert's ride of this level lasts about 93 s.
constexpr int kLongLevel = 98;
constexpr int kFramesTimed = 3000;

using Game = bench::BootedGame;

void LoadRide(engine::Engine& engine, int level) {
    G::isBattle = false;
    G::isFinish = false;
    G::currentLevel = level;
    engine::Prefs::SetInt("CurrentLevel", level);
    engine.LoadScene(scenes::kRideScene);
    engine.RunFrame(0);
}

// Frames of the autopilot's ride of the long level with none or a hundred recorders: one recorder's
// cost a frame is a hundredth of the difference, which one alone would hide in the frames' noise.
constexpr int kRecorders = 100;
void BM_RideFrameRecorders(benchmark::State& state) {
    Game game;
    LoadRide(game.engine, kLongLevel);
    for (int i = 0; i < state.range(0); ++i) game::RideRecorder::Attach();
    game::Autopilot::Attach(game::RiderSkill::Expert, 1);
    for (auto _ : state) game.engine.RunFrame(kFrame);
}
BENCHMARK(BM_RideFrameRecorders)->Arg(0)->Arg(kRecorders)->Iterations(kFramesTimed)->Unit(benchmark::kMicrosecond);

// --verify of a 90 s replay, past start-up: the level loads and the replay is ridden to its end.
// Each ride in a fresh game, as each run of the executable is one: the engine's random source
// starts from the seed again.
void BM_VerifyLongReplay(benchmark::State& state) {
    game::BestRun run;
    app::Options options = app::ParseCommandLine({"--headless", "--autopilot", "--level", std::to_string(kLongLevel)});
    app::RideSummary recorded;
    {
        Game game;
        recorded = app::RunHeadlessRide(game.engine, options, nullptr, &run);
    }
    auto replay = std::make_shared<const game::Replay>(run.replay);
    bool holds = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        state.ResumeTiming();
        const app::RideSummary replayed = app::RunHeadlessRide(game->engine, options, replay);
        state.PauseTiming();
        holds = holds && app::FormatSummary(replayed) == app::FormatSummary(recorded);
        game.reset();
        state.ResumeTiming();
    }
    state.counters["ride_seconds"] = recorded.time;
    state.counters["replay_bytes"] = static_cast<double>(game::EncodeReplay(*replay).size());
    state.SetLabel(holds ? "holds" : "DOES NOT HOLD");
}
BENCHMARK(BM_VerifyLongReplay)->Unit(benchmark::kMillisecond);

}  // namespace
