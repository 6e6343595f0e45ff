#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameInputReplay.h"
#include "RawWorldCopy.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/CanvasOverlay.h"
#include "game/battle/BattleStart.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"

namespace {

using G = game::GlobalValuesManager;

constexpr int kLongTrack = 95;  // 1.4 km: nobody runs out of track in the timed steps
constexpr int kFramesPerSecond = 60;
constexpr int kLeadInSteps = 4 * 50 + 150;  // the countdown, then three seconds of racing

// A battle of the real game on a long track: the five full rider units, the ranking, the
// progress bar and every screen, the player on the throttle; optionally drawn offscreen at 720p.
struct Battle {
    explicit Battle(bool rendered = false) {
        engine.SetStore(store.get());
        scenes::RegisterContent(NITRO_DATA_DIR);
        if (rendered) {
            offscreen = std::make_unique<engine::OffscreenRenderer>(1280, 720);
            render = &engine.AddSystem<engine::RenderSystem>(*offscreen);
            render->AddOverlay(&canvases);
        }
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);
        game::StartBattleTrack(kLongTrack);
        engine.RunFrame(0);
    }
    ~Battle() {
        if (!render) return;
        render->RemoveOverlay(&canvases);
        engine.RemoveSystem<engine::RenderSystem>();
    }
    void Step(float dt = bench::kStep) {
        G::isSpeedUp = true;
        engine.RunFrame(dt);
    }
    void LeadIn() {
        for (int i = 0; i < kLeadInSteps; ++i) Step();
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::Engine engine;
    std::unique_ptr<engine::OffscreenRenderer> offscreen;
    engine::RenderSystem* render = nullptr;
    engine::ui::CanvasOverlay canvases;
};

// 2,000 fixed steps are 40 s of racing.
constexpr int kRaceSteps = 2000;

// One frame of one fixed step: every component of the battle and the physics step.
void BM_BattleStepEngine(benchmark::State& state) {
    Battle battle;
    battle.LeadIn();
    for (auto _ : state) battle.Step();
}
BENCHMARK(BM_BattleStepEngine)->Iterations(kRaceSteps);

// The floor: Box2D alone stepping the same bodies, fixtures and joints doing the same motion. The
// battle runs first and what the game applied to Box2D each step (motors, springs, forces,
// impulses, velocity sets, moves, wheel locks, masses, fixtures, bodies and joints made or let go)
// is recorded; a copy of its world taken before the first of those steps then gets the same per
// step, so its riders ride the track as the game's do and Box2D does the game's broad-phase,
// contact and solver work. Left to itself the copy drifts off (a step's inputs are the game's
// answer to the game's state, and the riders are chaotic), so every half second, untimed, its
// moving bodies are put back where the game's were. BM_RawFloorDrift says how close it stays.
constexpr int kResyncSteps = 25;

void ReportDrift(benchmark::State& state, const bench::GameInputReplay& replay) {
    const bench::GameInputReplay::Drift d = replay.DriftNow();
    state.counters["end_drift_max_m"] = d.max;
    state.counters["end_drift_mean_m"] = d.mean;
}

void BM_BattleStepRawBox2D(benchmark::State& state) {
    Battle battle;
    battle.LeadIn();
    bench::GameInputReplay replay(engine::PhysicsWorld::Of(battle.engine));
    for (int i = 0; i < kRaceSteps; ++i) battle.Step();
    replay.Detach();
    int sinceResync = 0;
    for (auto _ : state) {
        if (++sinceResync == kResyncSteps) {
            state.PauseTiming();
            replay.Resync();
            sinceResync = 0;
            state.ResumeTiming();
        }
        replay.Step();
    }
    ReportDrift(state, replay);
}
BENCHMARK(BM_BattleStepRawBox2D)->Iterations(kRaceSteps);

// The older, lower floor kept for comparison: the same copy left to itself. Its riders get no
// throttle and coast, so Box2D has less to do than in the game (fewer re-sorts, fewer pairs).
void BM_BattleStepRawBox2DCoasting(benchmark::State& state) {
    Battle battle;
    battle.LeadIn();
    bench::RawCopy raw(engine::PhysicsWorld::Of(battle.engine).b2());
    for (auto _ : state) raw.Step();
}
BENCHMARK(BM_BattleStepRawBox2DCoasting)->Iterations(kRaceSteps);

// A whole 90 s battle headless at 60 frames a second from its start (the countdown included):
// 4,500 fixed steps and every frame's components.
void RunBattle90s(Battle& battle) {
    for (int frame = 0; frame < 90 * kFramesPerSecond; ++frame) battle.Step(1.0f / kFramesPerSecond);
}

void BM_HeadlessBattle90s(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>();
        state.ResumeTiming();
        RunBattle90s(*battle);
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessBattle90s)->Unit(benchmark::kMillisecond)->MinTime(2);

// The floor of the 90 s battle: the same battle recorded, then its 4,500 steps of Box2D alone
// doing what the game did, from the start (the countdown included).
void BM_BattleRawBox2D4500Steps(benchmark::State& state) {
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>();
        auto replay = std::make_unique<bench::GameInputReplay>(engine::PhysicsWorld::Of(battle->engine));
        RunBattle90s(*battle);
        replay->Detach();
        steps = replay->recordedSteps();
        state.ResumeTiming();
        for (int step = 0; step < steps; ++step) {
            if (step % kResyncSteps == 0 && step > 0) {
                state.PauseTiming();
                replay->Resync();
                state.ResumeTiming();
            }
            replay->Step();
        }
        state.PauseTiming();
        ReportDrift(state, *replay);
        replay.reset();
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_BattleRawBox2D4500Steps)->Unit(benchmark::kMillisecond)->MinTime(2);

// The older floor of the 90 s battle: the copy of a battle three seconds into the race, coasting.
void BM_BattleRawBox2D4500StepsCoasting(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>();
        battle->LeadIn();
        auto raw = std::make_unique<bench::RawCopy>(engine::PhysicsWorld::Of(battle->engine).b2());
        state.ResumeTiming();
        for (int step = 0; step < 90 * 50; ++step) raw->Step();
        state.PauseTiming();
        raw.reset();
        battle.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BattleRawBox2D4500StepsCoasting)->Unit(benchmark::kMillisecond)->MinTime(2);

// How closely the floor follows the game over a whole 90 s battle, put back every half second as
// in the timed runs: the largest and the mean distance (metres) between the copy's moving bodies
// and the game's, over every step and at 30, 60 and 90 s.
void BM_RawFloorDrift(benchmark::State& state) {
    for (auto _ : state) {
        Battle battle;
        bench::GameInputReplay replay(engine::PhysicsWorld::Of(battle.engine));
        RunBattle90s(battle);
        replay.Detach();
        float worst = 0, meanSum = 0;
        for (int step = 0; step < replay.recordedSteps(); ++step) {
            if (step % kResyncSteps == 0) replay.Resync();
            replay.Step();
            const bench::GameInputReplay::Drift d = replay.DriftNow();
            worst = std::max(worst, d.max);
            meanSum += d.mean;
            if ((step + 1) % (30 * 50) == 0) {
                state.counters["mean_m_at_" + std::to_string((step + 1) / 50) + "s"] = d.mean;
                state.counters["max_m_at_" + std::to_string((step + 1) / 50) + "s"] = d.max;
            }
        }
        state.counters["max_m"] = worst;
        state.counters["mean_m"] = meanSum / static_cast<float>(replay.recordedSteps());
    }
}
BENCHMARK(BM_RawFloorDrift)->Iterations(1)->Unit(benchmark::kMillisecond);

// One rendered battle frame at 1280 × 720 offscreen, the ranking and progress bar up; compare
// with BM_RenderedRideFrame720p of the same run.
void BM_RenderedBattleFrame720p(benchmark::State& state) {
    Battle battle(true);
    battle.LeadIn();
    constexpr int kTimedFrames = 600;
    int framesLeft = kTimedFrames;
    for (auto _ : state) {
        if (framesLeft-- == 0) {
            state.PauseTiming();
            game::StartBattleTrack(kLongTrack);
            battle.engine.RunFrame(0);
            battle.LeadIn();
            framesLeft = kTimedFrames - 1;
            state.ResumeTiming();
        }
        battle.Step(1.0f / kFramesPerSecond);
    }
    state.counters["triangles"] = static_cast<double>(battle.render->lastBatch().TriangleCount());
}
BENCHMARK(BM_RenderedBattleFrame720p)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
