/*
 * Checks 2D joints by stepping a simulation and reading back where the bodies end up. Each test
 * places bodies with Body, adds a joint through one body's game object, and moves time on with Run
 * or single frames. Settings are changed between frames, and the checks ask whether the joint took
 * them up. A step is 0.02 s, so 50 steps make one simulated second; the frame counts and
 * tolerances rest on that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

class PhysicsJoints : public support::EngineFixture {
protected:
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) engine.RunFrame(kStep);
    }
    // A box body is 2 wide and 0.5 high, so its ends lie at local x = -1 and x = 1, which the
    // hinge test relies on for its anchors.
    Rigidbody2D& Body(const char* name, Vec2 at, float mass, bool box) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition({at.x, at.y, 0});
        auto& rb = go.AddComponent<Rigidbody2D>();
        if (box) {
            go.AddComponent<BoxCollider2D>().SetSize({2, 0.5f});
        } else {
            go.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        }
        rb.SetMass(mass);
        return rb;
    }
};

TEST_F(PhysicsJoints, WheelMotorAtMinus720TurnsTheWheelClockwiseTwiceASecond) {
    Rigidbody2D& frame = Body("Frame", {0, 0}, 1000, true);
    Rigidbody2D& wheel = Body("Wheel", {1, -0.6f}, 10, false);
    // With no gravity and no angular drag, the motor is what turns the pair, and the wheel can
    // settle at the motor's speed.
    for (Rigidbody2D* rb : {&frame, &wheel}) {
        rb->SetGravityScale(0);
        rb->SetAngularDrag(0);
    }
    auto& joint = frame.gameObject().AddComponent<WheelJoint2D>();
    joint.SetConnectedBody(&wheel);
    joint.SetAnchor({1, -0.6f});
    joint.SetConnectedAnchor({0, 0});
    joint.SetUseMotor(true);
    joint.SetMotorSpeed(-720);
    joint.SetMaxMotorTorque(500);
    Run(25);  // spin up
    // The half second run before this keeps the spin-up out of the measurement. Fifty more steps
    // are one second, so the difference should be -720, which needs rotation() to count on past a
    // full turn instead of wrapping at 360.
    const float start = wheel.rotation();
    Run(50);
    EXPECT_NEAR(wheel.rotation() - start, -720, 15) << "about two turns clockwise in a second";
    EXPECT_NEAR(wheel.angularVelocity(), -720, 15);
    // The motor drives the wheel's speed relative to the frame. The reaction turns the heavy frame
    // slightly the other way, so the wheel's own speed is given a tolerance of 15 and this one 1.
    EXPECT_NEAR(joint.jointSpeed(), -720, 1);
    EXPECT_NEAR(Vec2::Distance(wheel.position(), frame.GetRelativePoint({1, -0.6f})), 0, 0.01f)
        << "the wheel stays on its anchor";
}

TEST_F(PhysicsJoints, DistanceFollowsALengthChangedEveryFrame) {
    Rigidbody2D& bob = Body("Bob", {0, 8}, 5, false);
    auto& rope = bob.gameObject().AddComponent<DistanceJoint2D>();
    rope.SetConnectedAnchor({0, 10});
    rope.SetDistance(2);
    Run(1);
    ASSERT_TRUE(rope.IsBuilt());
    for (int frame = 0; frame < 60; ++frame) {
        // The length swings between 1.5 and 2.5, by up to about 0.1 a frame. It is checked right
        // after a single step, so a joint that took it up one frame late would miss the 0.01
        // tolerance over much of the swing.
        const float length = 2 + 0.5f * std::sin(frame * 0.2f);
        rope.SetDistance(length);
        engine.RunFrame(kStep);
        EXPECT_NEAR(rope.currentDistance(), length, 0.01f) << "frame " << frame;
    }
    // The last length set was about 1.65, well inside the new limit of 3. A rigid joint would
    // drive the bob out to 3, as the loop above shows; with a maximum only, it must still be short
    // of 2.9 after 0.1 s.
    rope.SetMaxDistanceOnly(true);
    rope.SetDistance(3);
    Run(5);
    EXPECT_LT(rope.currentDistance(), 2.9f) << "a rope does not push";
}

// Joints are remade from their settings; these are what a remade joint must keep.
TEST_F(PhysicsJoints, AJointRemadeForAnyReasonHoldsTheSamePose) {
    Rigidbody2D& frame = Body("Frame", {0, 5}, 50, true);
    frame.SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D& arm = Body("Arm", {2, 5}, 5, true);
    Rigidbody2D& other = Body("Other", {-4, 5}, 5, true);
    other.SetBodyType(RigidbodyType2D::Static);
    auto& hinge = frame.gameObject().AddComponent<HingeJoint2D>();
    hinge.SetConnectedBody(&arm);
    // This is world {1, 5}, the left end of the arm centred at {2, 5}. Gravity pulls the free end
    // down, which is clockwise and so negative: the arm rests at -10, not 10.
    hinge.SetAnchor({1, 0});
    hinge.SetUseLimits(true);
    hinge.SetLimits(-10, 10);
    Run(50);
    const float hanging = arm.rotation();
    EXPECT_NEAR(hanging, -10, 1) << "held at its lower limit";

    struct Case {
        const char* what;
        void (*change)(HingeJoint2D&, Rigidbody2D& other);
        void (*undo)(HingeJoint2D&, Rigidbody2D& arm);
    };
    const Case cases[] = {
        {"disabled and enabled", [](HingeJoint2D& h, Rigidbody2D&) { h.SetEnabled(false); },
         [](HingeJoint2D& h, Rigidbody2D&) { h.SetEnabled(true); }},
        {"object deactivated", [](HingeJoint2D& h, Rigidbody2D&) { h.gameObject().SetActive(false); },
         [](HingeJoint2D& h, Rigidbody2D&) { h.gameObject().SetActive(true); }},
    };
    // The cases share one hinge, so the second starts from the pose the first left. The arm
    // already hangs near -10 when the joint is remade; limits measured afresh from that pose would
    // let it sink towards -20.
    for (const Case& c : cases) {
        c.change(hinge, other);
        engine.RunFrame(kStep);
        c.undo(hinge, arm);
        Run(50);
        EXPECT_TRUE(hinge.IsBuilt()) << c.what;
        EXPECT_NEAR(arm.rotation(), hanging, 2) << c.what << ": the limits keep their meaning";
        EXPECT_NEAR(Vec2::Distance(arm.GetRelativePoint({-1, 0}), {1, 5}), 0, 0.02f) << c.what;
    }
    // Retargeted, the arm is let go; the new end holds nothing.
    hinge.SetConnectedBody(&other);
    // Twenty steps are 0.4 s, in which free fall at 9.81 m/s² covers about 0.8, so a drop of more
    // than 0.5 shows that nothing holds the arm.
    const float y = arm.position().y;
    Run(20);
    EXPECT_TRUE(hinge.IsBuilt());
    EXPECT_LT(arm.position().y, y - 0.5f);
}

TEST_F(PhysicsJoints, SpringAnchorsMovedEveryFrameAreFollowed) {
    Rigidbody2D& bob = Body("Bob", {0, 8}, 2, false);
    bob.SetGravityScale(0);
    bob.SetLinearDrag(2);
    auto& spring = bob.gameObject().AddComponent<SpringJoint2D>();
    spring.SetSpring(3, 1);
    spring.SetDistance(1);
    // The last anchor has x = 149 * 0.02 = 2.98, the point used in the final check. Drag damps the
    // bob, so by then it should trail the anchor at about the spring's length of 1.
    for (int frame = 0; frame < 150; ++frame) {
        spring.SetConnectedAnchor({frame * 0.02f, 10});  // a hand dragging it at 1 m/s
        engine.RunFrame(kStep);
    }
    EXPECT_TRUE(spring.IsBuilt());
    EXPECT_GT(bob.position().x, 1.5f) << "dragged along by the moving anchor";
    EXPECT_NEAR(Vec2::Distance(bob.position(), {2.98f, 10}), 1, 0.2f);
}

}  // namespace
