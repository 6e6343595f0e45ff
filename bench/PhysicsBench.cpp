#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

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
constexpr float kDt = 0.02f;

float GroundY(float x) { return 0.3f * std::sin(x * 0.1f); }

std::vector<engine::Vec2> GroundPoints() {
    std::vector<engine::Vec2> p;
    for (float x = -10; x <= 1000; x += 2) p.push_back({x, GroundY(x)});
    return p;
}

engine::Vec2 LooseAt(int i) {
    return {5.0f + 4.0f * static_cast<float>(i), GroundY(5.0f + 4.0f * static_cast<float>(i)) + 1.0f};
}
engine::Vec2 BikeAt(int k) {
    return {250.0f + 20.0f * static_cast<float>(k), GroundY(250.0f + 20.0f * static_cast<float>(k)) + 1.3f};
}
constexpr engine::Vec2 kWheelOffsets[2] = {{-0.7f, -0.5f}, {0.7f, -0.5f}};

void BM_PhysicsStepAdapter(benchmark::State& state) {
    using namespace engine;
    Engine eng;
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
            joint.SetAnchor(offset);
            joint.SetConnectedAnchor({0, 0});
            joint.SetSuspension(4, 0.7f);
        }
    }
    for (int i = 0; i < 100; ++i) eng.RunFrame(kDt);  // settle
    for (auto _ : state) eng.RunFrame(kDt);
}
BENCHMARK(BM_PhysicsStepAdapter);

void BM_PhysicsStepRawBox2D(benchmark::State& state) {
    b2World world({0, -9.81f});
    {
        b2BodyDef def;
        b2Body* ground = world.CreateBody(&def);
        std::vector<b2Vec2> v;
        for (auto p : GroundPoints()) v.push_back({p.x, p.y});
        std::vector<b2Vec2> reversed(v.rbegin(), v.rend());  // solid side up
        b2ChainShape chain;
        const size_t n = reversed.size();
        chain.CreateChain(reversed.data(), static_cast<int32>(n), 2.0f * reversed[0] - reversed[1],
                          2.0f * reversed[n - 1] - reversed[n - 2]);
        b2FixtureDef fd;
        fd.shape = &chain;
        fd.friction = 0.4f;
        ground->CreateFixture(&fd);
    }
    auto body = [&world](engine::Vec2 at, const b2Shape& shape, float mass) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {at.x, at.y};
        def.allowSleep = false;
        def.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&def);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
        b2MassData md;
        b->GetMassData(&md);
        const float scale = mass / md.mass;
        md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * scale + mass * b2Dot(md.center, md.center);
        md.mass = mass;
        b->SetMassData(&md);
        return b;
    };
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    b2CircleShape ball;
    ball.m_radius = 0.25f;
    for (int i = 0; i < kLoose; ++i) body(LooseAt(i), i % 2 ? static_cast<const b2Shape&>(box) : ball, 2);
    b2PolygonShape frameShape;
    frameShape.SetAsBox(0.8f, 0.2f);
    b2CircleShape wheelShape;
    wheelShape.m_radius = 0.35f;
    for (int k = 0; k < kBikes; ++k) {
        b2Body* frame = body(BikeAt(k), frameShape, 90);
        for (engine::Vec2 offset : kWheelOffsets) {
            b2Body* wheel = body(BikeAt(k) + offset, wheelShape, 10);
            b2WheelJointDef jd;
            jd.bodyA = frame;
            jd.bodyB = wheel;
            jd.localAnchorA = {offset.x, offset.y};
            jd.localAxisA = {0, 1};
            jd.maxMotorTorque = 10000;
            b2LinearStiffness(jd.stiffness, jd.damping, 4, 0.7f, frame, wheel);
            world.CreateJoint(&jd);
        }
    }
    for (int i = 0; i < 100; ++i) world.Step(kDt, 8, 3);
    for (auto _ : state) world.Step(kDt, 8, 3);
}
BENCHMARK(BM_PhysicsStepRawBox2D);

}  // namespace
