#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

class PhysicsBody : public support::EngineFixture {
protected:
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) engine.RunFrame(kStep);
    }
    Rigidbody2D& Body(const std::string& name, Vec2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition({at.x, at.y, 0});
        auto& rb = go.AddComponent<Rigidbody2D>();
        rb.SetBodyType(type);
        return rb;
    }
};

TEST_F(PhysicsBody, FallsByHalfGTSquaredAndWritesItsTransform) {
    Rigidbody2D& rb = Body("Rock", {3, 100});
    rb.gameObject().transform().SetPosition({3, 100, 4});
    Physics2D::SyncTransforms();
    Run(50);
    const float drop = 100 - rb.position().y;
    // Box2D integrates velocity first, so it leads the exact curve by about g t dt / 2.
    EXPECT_NEAR(drop, 0.5f * 9.81f * 1.0f * 1.0f, 9.81f * 1.0f * kStep);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    const Vec3 p = rb.transform().position();
    EXPECT_FLOAT_EQ(p.y, rb.position().y);
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.z, 4) << "the depth of the object is kept";
}

// Impulses measure what Box2D really simulates with, not what the component remembers.
TEST_F(PhysicsBody, SetMassSurvivesWhatMakesBox2DRecomputeIt) {
    Rigidbody2D& rb = Body("Bike", {0, 0});
    rb.SetGravityScale(0);
    rb.SetAngularDrag(0);
    auto& box = rb.gameObject().AddComponent<BoxCollider2D>();
    box.SetSize({2, 1});  // 2 kg at density 1
    rb.SetMass(90);
    const float inertia = 90 * (4 + 1) / 12.0f;

    auto measured = [&rb] {
        rb.SetVelocity({});
        rb.SetAngularVelocity(0);
        rb.AddForce({90, 0}, ForceMode2D::Impulse);
        const float mass = 90 / rb.velocity().x;
        rb.SetVelocity({});
        return mass;
    };
    auto spin = [&rb] {
        rb.SetAngularVelocity(0);
        rb.AddTorque(1, ForceMode2D::Impulse);
        const float w = rb.angularVelocity() * kDegToRad;
        rb.SetAngularVelocity(0);
        return w;
    };

    struct Case {
        const char* what;
        std::function<void()> change;
        bool frozen;
    };
    const Case cases[] = {
        {"as set", [] {}, false},
        {"rotation frozen", [&rb] { rb.SetFreezeRotation(true); }, true},
        {"rotation free again", [&rb] { rb.SetFreezeRotation(false); }, false},
        {"centre of mass moved",
         [&rb] {
             rb.SetCenterOfMass({0.5f, 0.25f});
         },
         false},
        {"a collider added", [&rb] { rb.gameObject().AddComponent<CircleCollider2D>().SetRadius(0.3f); }, false},
        {"turned kinematic and back",
         [&rb] {
             rb.SetBodyType(RigidbodyType2D::Kinematic);
             rb.SetBodyType(RigidbodyType2D::Dynamic);
         },
         false},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_NEAR(measured(), 90, 1e-3f) << c.what;
        if (c.frozen) {
            EXPECT_EQ(spin(), 0) << c.what;
        } else {
            EXPECT_GT(spin(), 0) << c.what;
        }
    }
    // The inertia scales with the mass and stays about the centre of mass when that moves.
    rb.gameObject().GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_NEAR(spin(), 1 / inertia, 1e-4f);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 0.5f, 1e-5f);
}

TEST_F(PhysicsBody, AnglesAreDegreesBothWays) {
    struct Case {
        float spin;  // degrees per second
        float seconds;
        float expectRotation;
        float expectTransformZ;
    };
    for (Case c : {Case{90, 1, 90, 90}, Case{-720, 1, -720, 0}, Case{-45, 2, -90, 270}}) {
        Engine local;
        GameObject& go = GameObject::Create("Wheel");
        auto& rb = go.AddComponent<Rigidbody2D>();
        go.AddComponent<CircleCollider2D>();
        rb.SetGravityScale(0);
        rb.SetAngularDrag(0);
        rb.SetAngularVelocity(c.spin);
        for (int i = 0; i < static_cast<int>(c.seconds / kStep + 0.5f); ++i) local.RunFrame(kStep);
        EXPECT_NEAR(rb.angularVelocity(), c.spin, 1e-2f) << c.spin;
        EXPECT_NEAR(rb.rotation(), c.expectRotation, 0.05f) << c.spin;
        EXPECT_NEAR(mathf::DeltaAngle(go.transform().eulerAngles().z, c.expectTransformZ), 0, 0.05f) << c.spin;
    }
    Rigidbody2D& rb = Body("Set", {0, 0});
    rb.SetRotation(30);
    EXPECT_NEAR(rb.transform().eulerAngles().z, 30, 1e-3f);
    EXPECT_NEAR(rb.rotation(), 30, 1e-4f);
}

TEST_F(PhysicsBody, InterpolatedTransformLiesBetweenTheLastTwoSteps) {
    Rigidbody2D& smooth = Body("Smooth", {0, 0});
    Rigidbody2D& plain = Body("Plain", {0, 5});
    for (Rigidbody2D* rb : {&smooth, &plain}) {
        rb->SetGravityScale(0);
        rb->SetLinearDrag(0);
        rb->SetVelocity({1, 0});
    }
    smooth.SetInterpolate(true);
    engine.RunFrame(kStep);  // one step: 0 -> 0.02
    engine.RunFrame(0.01f);  // no step, half of one left over
    EXPECT_NEAR(smooth.position().x, 0.02f, 1e-5f) << "the body keeps its true pose";
    EXPECT_NEAR(smooth.transform().position().x, 0.01f, 1e-4f);
    EXPECT_NEAR(plain.transform().position().x, 0.02f, 1e-5f);
    engine.RunFrame(0.015f);  // a step to 0.04 and a quarter left over
    EXPECT_NEAR(smooth.transform().position().x, 0.025f, 1e-4f);
    // A pose written by interpolation is not mistaken for a teleport at the next step.
    engine.RunFrame(0.015f);
    EXPECT_NEAR(smooth.position().x, 0.06f, 1e-5f);
}

// A revive puts a smoothed body somewhere between steps; the next frame's smoothed pose must not
// put it back, neither the body nor one below it that the move carried along.
TEST_F(PhysicsBody, SmoothingNeverUndoesAMoveByCode) {
    Rigidbody2D& frame = Body("Frame", {0, 0});
    GameObject& wheelObject = GameObject::Create("Wheel", &frame.transform());
    wheelObject.transform().SetLocalPosition({1, 0, 0});
    auto& wheel = wheelObject.AddComponent<Rigidbody2D>();
    for (Rigidbody2D* rb : {&frame, &wheel}) {
        rb->SetGravityScale(0);
        rb->SetVelocity({5, 0});
        rb->SetInterpolate(true);
    }
    Run(3);
    frame.transform().SetPosition({40, 3, 0});
    engine.RunFrame(0.005f);  // no step: only smoothing
    EXPECT_EQ(frame.transform().position(), (Vec3{40, 3, 0}));
    EXPECT_NEAR(wheel.transform().position().x, 41, 1e-4f);
    engine.RunFrame(kStep);
    EXPECT_NEAR(frame.position().x, 40 + 5 * kStep, 1e-3f) << "the step took the move";
    EXPECT_NEAR(wheel.position().x, 41 + 5 * kStep, 1e-3f);
    EXPECT_NEAR(wheel.transform().position().x - frame.transform().position().x, 1, 1e-4f)
        << "smoothed again, the wheel keeps its place on the frame";
}

TEST_F(PhysicsBody, TransformsMovedByCodeAreTakenOn) {
    Rigidbody2D& rb = Body("Teleported", {0, 0});
    rb.SetGravityScale(0);
    Run(1);
    rb.transform().SetPosition({10, 2, 0});
    EXPECT_EQ(rb.position(), (Vec2{0, 0})) << "not before a step or a sync";
    Physics2D::SyncTransforms();
    EXPECT_EQ(rb.position(), (Vec2{10, 2}));
    rb.transform().SetEulerAngles({0, 0, 45});
    Run(1);
    EXPECT_NEAR(rb.rotation(), 45, 1e-3f);
    EXPECT_EQ(rb.transform().position(), (Vec3{10, 2, 0}));
}

// A mover lifted by code must carry what stands on it with its speed, as a teleport would not.
TEST_F(PhysicsBody, KinematicAndBodilessMoversPushWhatTheyMeet) {
    for (bool withBody : {true, false}) {
        Engine local;
        GameObject& lift = GameObject::Create("Lift");
        if (withBody) lift.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        lift.AddComponent<BoxCollider2D>().SetSize({4, 1});
        GameObject& crate = GameObject::Create("Crate");
        crate.transform().SetPosition({0, 1.0f, 0});
        auto& crateBody = crate.AddComponent<Rigidbody2D>();
        crate.AddComponent<BoxCollider2D>();
        for (int i = 0; i < 25; ++i) local.RunFrame(kStep);  // settle
        float y = 0;
        for (int i = 0; i < 40; ++i) {
            y += 1.0f * kStep;  // 1 m/s up, as a tween would
            lift.transform().SetPosition({0, y, 0});
            local.RunFrame(kStep);
        }
        EXPECT_NEAR(crateBody.velocity().y, 1.0f, 0.1f) << (withBody ? "kinematic body" : "collider alone");
        EXPECT_NEAR(crateBody.position().y, y + 1.0f, 0.05f);
        EXPECT_NEAR(lift.transform().position().y, y, 1e-4f) << "the mover stays where code put it";
    }
}

TEST_F(PhysicsBody, DeactivatedObjectLeavesTheSimulationAndComesBack) {
    Rigidbody2D& rb = Body("Away", {0, 0});
    Run(5);
    const Vec2 before = rb.position();
    rb.gameObject().SetActive(false);
    EXPECT_FALSE(rb.IsSimulated());
    Run(10);
    EXPECT_EQ(rb.position(), before);
    rb.gameObject().transform().SetPosition({5, 5, 0});
    rb.gameObject().SetActive(true);
    EXPECT_EQ(rb.position(), (Vec2{5, 5})) << "where it was moved while away";
    Run(5);
    EXPECT_LT(rb.position().y, 5);
}

}  // namespace

namespace {

// A dynamic body turned by MoveRotation still travels and falls, and ends the step at the angle.
TEST_F(PhysicsBody, MoveRotationTurnsADynamicBodyWithoutHoldingItStill) {
    Rigidbody2D& rb = Body("Frame", {0, 50});
    rb.gameObject().AddComponent<BoxCollider2D>().SetSize({1, 0.4f});
    rb.SetAngularDrag(30);  // the bike frame's drag: the turn must survive it
    rb.SetVelocity({5, 0});
    Run(1);
    for (int i = 0; i < 50; ++i) {
        const float before = rb.rotation();
        rb.MoveRotation(before + 1);
        Run(1);
        ASSERT_NEAR(rb.rotation() - before, 1, 0.05f) << "step " << i;
    }
    EXPECT_NEAR(rb.position().x, 5.0f * 51 * kStep, 0.05f);
    EXPECT_LT(rb.position().y, 50 - 4) << "it fell for a second";
    EXPECT_NEAR(rb.angularVelocity(), 0, 1) << "the extra spin does not stay";
}

}  // namespace

namespace {

// A jumble of boxes and balls dropped onto a floor, stepped two seconds: many contacts, each
// solved in the order Box2D paired them. The bits of every pose, in creation order.
std::vector<float> DropAPile(Engine& engine) {
    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<BoxCollider2D>().SetSize({40, 1});
    std::vector<Rigidbody2D*> pile;
    for (int i = 0; i < 24; ++i) {
        GameObject& piece = GameObject::Create("Piece");
        piece.transform().SetPosition({0.37f * static_cast<float>(i % 5), 1.5f + 0.9f * static_cast<float>(i), 0});
        piece.transform().SetEulerAngles({0, 0, 13.0f * static_cast<float>(i)});
        pile.push_back(&piece.AddComponent<Rigidbody2D>());
        if (i % 3 == 0) {
            piece.AddComponent<CircleCollider2D>().SetRadius(0.4f);
        } else {
            piece.AddComponent<BoxCollider2D>().SetSize({0.6f + 0.1f * static_cast<float>(i % 4), 0.5f});
        }
    }
    for (int i = 0; i < 100; ++i) engine.RunFrame(kStep);
    std::vector<float> poses;
    for (const Rigidbody2D* body : pile) {
        poses.push_back(body->position().x);
        poses.push_back(body->position().y);
        poses.push_back(body->rotation());
    }
    return poses;
}

class PhysicsWorldReuse : public support::EngineFixture {};

// What was simulated and destroyed before must not change how a new scene rides: the second
// scene of a run, and of a test program, is the one a new process would have.
TEST_F(PhysicsWorldReuse, ASceneAfterAnotherRidesAsInANewEngine) {
    DropAPile(engine);
    for (Rigidbody2D* body : FindObjectsOfType<Rigidbody2D>(true)) GameObject::Destroy(&body->gameObject());
    GameObject::Destroy(GameObject::Find("Floor"));
    engine.RunFrame(kStep);
    const std::vector<float> again = DropAPile(engine);
    Restart();
    const std::vector<float> fresh = DropAPile(engine);
    ASSERT_EQ(again.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(again[i]), std::bit_cast<std::uint32_t>(fresh[i])) << "value " << i;
    }
}

}  // namespace
