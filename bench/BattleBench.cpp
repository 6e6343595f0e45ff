#include <benchmark/benchmark.h>

#include <memory>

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

// The same bodies, fixtures and joints in Box2D alone.
void BM_BattleStepRawBox2D(benchmark::State& state) {
    Battle battle;
    battle.LeadIn();
    bench::RawCopy raw(engine::PhysicsWorld::Of(battle.engine).b2());
    for (auto _ : state) raw.Step();
}
BENCHMARK(BM_BattleStepRawBox2D)->Iterations(kRaceSteps);

// A whole 90 s battle headless at 60 frames a second from its start (the countdown included):
// 4,500 fixed steps and every frame's components.
void BM_HeadlessBattle90s(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>();
        state.ResumeTiming();
        for (int frame = 0; frame < 90 * kFramesPerSecond; ++frame) battle->Step(1.0f / kFramesPerSecond);
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessBattle90s)->Unit(benchmark::kMillisecond)->MinTime(2);

// Box2D alone stepping the battle's five units 4,500 times, from the start of the race.
void BM_BattleRawBox2D4500Steps(benchmark::State& state) {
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
BENCHMARK(BM_BattleRawBox2D4500Steps)->Unit(benchmark::kMillisecond)->MinTime(2);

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
