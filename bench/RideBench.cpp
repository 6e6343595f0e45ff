#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "RawWorldCopy.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/RiderUnitTemplates.h"

namespace {

using bench::kStep;
using bench::RawCopy;

// A ride that does not run out of track: 90 s at the 35 units/s cap is 3.15 km, so 3.5 km of
// rolling ground, and the player's full rider unit (bike, rag doll, sensors, particles, every
// component) with the throttle held.
struct Ride {
    Ride() {
        std::vector<engine::Vec2> ground;
        for (float x = -20; x <= 3500; x += 2) ground.push_back({x, 0.6f * std::sin(x * 0.05f)});
        engine::GameObject::Create("Ground").AddComponent<engine::ChainCollider2D>().SetPoints(ground);
        game::RegisterRiderUnitTemplates();
        engine::Resources::Instantiate("BikeAndCharacter", engine::Vec3{5, 2, 0}, engine::Quat::Identity());
        game::GlobalValuesManager::isSpeedUp = true;
        for (int i = 0; i < 100; ++i) engine.RunFrame(kStep);  // settled and under way
    }
    engine::Engine engine;
};

void BM_RideStepEngine(benchmark::State& state) {
    Ride ride;
    for (auto _ : state) ride.engine.RunFrame(kStep);
}
// 2,000 steps are 40 s of riding, all of it on the track.
constexpr int kRideSteps = 2000;
BENCHMARK(BM_RideStepEngine)->Iterations(kRideSteps);

void BM_RideStepRawBox2D(benchmark::State& state) {
    Ride ride;
    RawCopy raw(engine::PhysicsWorld::Of(ride.engine).b2());
    for (auto _ : state) raw.Step();
}
BENCHMARK(BM_RideStepRawBox2D)->Iterations(kRideSteps);

// The rider unit alone on a sine ground for 90 s at 60 frames a second, every component running:
// the engine's and the rider's own cost, without a level's objects (BM_HeadlessRide90s rides one).
void BM_RiderAloneOnSineGround90s(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto ride = std::make_unique<Ride>();
        state.ResumeTiming();
        for (int frame = 0; frame < 90 * 60; ++frame) ride->engine.RunFrame(1.0f / 60.0f);
        state.PauseTiming();
        state.counters["crashed"] = game::GlobalValuesManager::isGameOver ? 1 : 0;
        if (auto* bike = engine::GameObject::Find("Bike")) state.counters["x"] = bike->transform().position().x;
        ride.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RiderAloneOnSineGround90s)->Unit(benchmark::kMillisecond);

}  // namespace
