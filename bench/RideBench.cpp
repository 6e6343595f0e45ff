#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/RiderUnitTemplates.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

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

// Box2D's own world copied body by body, fixture by fixture and joint by joint, with the same
// collision filter; stepped alone it is what the adapter and the game code cost on top of.
class RawCopy : public b2ContactFilter {
public:
    explicit RawCopy(b2World& source) : world_(source.GetGravity()), source_(engine::PhysicsWorld::FindCurrent()) {
        world_.SetContactFilter(this);
        for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) CopyBody(*b);
        for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) CopyJoint(*j);
    }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const engine::Collider2D* ca = engine::ColliderOf(a);
        const engine::Collider2D* cb = engine::ColliderOf(b);
        return ca && cb && source_->ShouldCollide(*ca, *cb);
    }
    void Step() { world_.Step(kStep, kVelocityIterations, kPositionIterations); }

private:
    void CopyBody(b2Body& from) {
        b2BodyDef def;
        def.type = from.GetType();
        def.position = from.GetPosition();
        def.angle = from.GetAngle();
        def.linearVelocity = from.GetLinearVelocity();
        def.angularVelocity = from.GetAngularVelocity();
        def.linearDamping = from.GetLinearDamping();
        def.angularDamping = from.GetAngularDamping();
        def.allowSleep = from.IsSleepingAllowed();
        def.awake = from.IsAwake();
        def.fixedRotation = from.IsFixedRotation();
        def.enabled = from.IsEnabled();
        def.gravityScale = from.GetGravityScale();
        b2Body* to = world_.CreateBody(&def);
        for (b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            fd.userData.pointer = f->GetUserData().pointer;
            to->CreateFixture(&fd);
        }
        b2MassData mass;
        from.GetMassData(&mass);
        to->SetMassData(&mass);
        bodies_[&from] = to;
    }

    void CopyJoint(b2Joint& from) {
        b2Body* a = bodies_.at(from.GetBodyA());
        b2Body* b = bodies_.at(from.GetBodyB());
        switch (from.GetType()) {
            case e_wheelJoint: {
                auto& j = static_cast<b2WheelJoint&>(from);
                b2WheelJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = j.GetLocalAnchorA();
                d.localAnchorB = j.GetLocalAnchorB();
                d.localAxisA = j.GetLocalAxisA();
                d.enableMotor = j.IsMotorEnabled();
                d.motorSpeed = j.GetMotorSpeed();
                d.maxMotorTorque = j.GetMaxMotorTorque();
                d.enableLimit = j.IsLimitEnabled();
                d.lowerTranslation = j.GetLowerLimit();
                d.upperTranslation = j.GetUpperLimit();
                d.stiffness = j.GetStiffness();
                d.damping = j.GetDamping();
                d.collideConnected = j.GetCollideConnected();
                world_.CreateJoint(&d);
                break;
            }
            case e_revoluteJoint: {
                auto& j = static_cast<b2RevoluteJoint&>(from);
                b2RevoluteJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = j.GetLocalAnchorA();
                d.localAnchorB = j.GetLocalAnchorB();
                d.referenceAngle = j.GetReferenceAngle();
                d.enableLimit = j.IsLimitEnabled();
                d.lowerAngle = j.GetLowerLimit();
                d.upperAngle = j.GetUpperLimit();
                d.enableMotor = j.IsMotorEnabled();
                d.motorSpeed = j.GetMotorSpeed();
                d.maxMotorTorque = j.GetMaxMotorTorque();
                d.collideConnected = j.GetCollideConnected();
                world_.CreateJoint(&d);
                break;
            }
            case e_distanceJoint: {
                auto& j = static_cast<b2DistanceJoint&>(from);
                b2DistanceJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = j.GetLocalAnchorA();
                d.localAnchorB = j.GetLocalAnchorB();
                d.length = j.GetLength();
                d.minLength = j.GetMinLength();
                d.maxLength = j.GetMaxLength();
                d.stiffness = j.GetStiffness();
                d.damping = j.GetDamping();
                d.collideConnected = j.GetCollideConnected();
                world_.CreateJoint(&d);
                break;
            }
            default: break;  // the rider unit uses no other kind
        }
    }

    b2World world_;
    engine::PhysicsWorld* source_;
    std::map<b2Body*, b2Body*> bodies_;
};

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
