/*
 * Times one 0.02 s physics step of the same crowded scene in two ways, so that the difference
 * shows what the engine adds on top of Box2D. BuildSettledScene makes the ground, the loose bodies
 * and the bikes as game objects, then runs them until they have landed. The adapter benchmark goes
 * on with whole engine frames, while the raw one copies the settled Box2D world once and steps
 * only the copy.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "RawWorldCopy.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace {

// One scene for both: 50 loose boxes and balls and 5 bikes on a kilometre of rolling chain ground.
// Nothing sleeps, so every step costs the same however long the benchmark runs.
constexpr int kLoose = 50;
constexpr int kBikes = 5;
// The raw copy's own step length, so that a frame on one side and a step on the other are asked
// for the same 0.02 s.
constexpr float kDt = bench::kStep;
constexpr int kSettleSteps = 100;

// A gentle wave 0.3 m high with a period of 2π / 0.1, about 63 m.
float GroundY(float x) { return 0.3f * std::sin(x * 0.1f); }

std::vector<engine::Vec2> GroundPoints() {
    std::vector<engine::Vec2> p;
    // Whole numbers are exact in a float, so x lands on 1000 itself: 506 points, 2 m apart.
    for (float x = -10; x <= 1000; x += 2) p.push_back({x, GroundY(x)});
    return p;
}

// Loose bodies stand at x = 5 to 201 and bikes at 250 to 330, so the two groups start well apart.
engine::Vec2 LooseAt(int i) {
    return {5.0f + 4.0f * static_cast<float>(i), GroundY(5.0f + 4.0f * static_cast<float>(i)) + 1.0f};
}
engine::Vec2 BikeAt(int k) {
    return {250.0f + 20.0f * static_cast<float>(k), GroundY(250.0f + 20.0f * static_cast<float>(k)) + 1.3f};
}
constexpr engine::Vec2 kWheelOffsets[2] = {{-0.7f, -0.5f}, {0.7f, -0.5f}};

// The scene through the adapter, settled.
void BuildSettledScene(engine::Engine& eng) {
    using namespace engine;
    GameObject::Create("Ground").AddComponent<ChainCollider2D>().SetPoints(GroundPoints());
    auto body = [](const std::string& name, Vec2 at, float mass) -> Rigidbody2D& {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition({at.x, at.y, 0});
        auto& rb = go.AddComponent<Rigidbody2D>();
        rb.SetMass(mass);
        rb.SetSleepingAllowed(false);
        return rb;
    };
    for (int i = 0; i < kLoose; ++i) {
        Rigidbody2D& rb = body("Loose", LooseAt(i), 2);
        if (i % 2) {
            rb.gameObject().AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
        } else {
            rb.gameObject().AddComponent<CircleCollider2D>().SetRadius(0.25f);
        }
    }
    for (int k = 0; k < kBikes; ++k) {
        Rigidbody2D& frame = body("Bike", BikeAt(k), 90);
        frame.gameObject().AddComponent<BoxCollider2D>().SetSize({1.6f, 0.4f});
        for (Vec2 offset : kWheelOffsets) {
            Rigidbody2D& wheel = body("Wheel", BikeAt(k) + offset, 10);
            wheel.gameObject().AddComponent<CircleCollider2D>().SetRadius(0.35f);
            auto& joint = frame.gameObject().AddComponent<WheelJoint2D>();
            joint.SetConnectedBody(&wheel);
            // The offset that placed the wheel is also the joint's anchor on the frame, and the
            // other anchor is the wheel's centre, so the joint starts unstretched.
            joint.SetAnchor(offset);
            joint.SetConnectedAnchor({0, 0});
            joint.SetSuspension(4, 0.7f);
        }
    }
    // 100 steps of 0.02 s are 2 s of simulated time, which keeps the drop onto the ground out of
    // the timing.
    for (int i = 0; i < kSettleSteps; ++i) eng.RunFrame(kDt);
}

void BM_PhysicsStepAdapter(benchmark::State& state) {
    engine::Engine eng;
    BuildSettledScene(eng);
    for (auto _ : state) eng.RunFrame(kDt);
}
BENCHMARK(BM_PhysicsStepAdapter);

// The same bodies, fixtures and joints in Box2D alone, from the same settled state.
void BM_PhysicsStepRawBox2D(benchmark::State& state) {
    engine::Engine eng;
    BuildSettledScene(eng);
    // The copy's collision filter still asks the engine's physics world and colliders, so the
    // engine must outlive it; being declared first, it is destroyed last.
    bench::RawCopy raw(engine::PhysicsWorld::Of(eng).b2());
    for (auto _ : state) raw.Step();
}
BENCHMARK(BM_PhysicsStepRawBox2D);

}  // namespace
