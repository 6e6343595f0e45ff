/*
 * Crashes riders by real head contact or by calling the head component directly, then checks the
 * fail state, the rag doll, the vibration and the way back onto the bike. The player's crash ends
 * the ride through static game flags, while an opponent's crash only marks its own unit dead and
 * puts it back after about three seconds. Because the flags outlive a single crash, tests clear
 * them by hand before they look for a second report. Seats are compared in the bike's axes, which
 * lets a pose from before the crash be held against one taken elsewhere after the revive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/HeadCollisonEven.h"
#include "game/vehicle/RiderUnitTemplates.h"
#include "tests/support/RiderOnGround.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::BikeAndCharacter;
using game::Character;
using game::HeadCollisonEven;
using G = game::GlobalValuesManager;

namespace {

using support::kFrame;
using support::kRideHeight;
constexpr float kUpsideDown = 2.6f;  // the frame's height that drops an upside-down rider on his head

// Adds to the ground fixture a record of vibrations, a way to turn a unit over and readings of how
// the rider sits and is joined to the bike.
class CrashTest : public support::RiderOnGround {
protected:
    void SetUp() override {
        RiderOnGround::SetUp();
        // Requests for vibration end up in this list in the order made, so a test can check both
        // how many there were and how long each was.
        engine::Haptics::SetBackend([this](long long ms) { vibrations.push_back(ms); });
    }

    // Turns bike and rider over about the root, which stays as it is: the bike's local x is the
    // distance ridden.
    static BikeAndCharacter& UpsideDown(BikeAndCharacter& unit) {
        // Turning each direct child by 180 degrees about the root equals turning the whole unit: a
        // child at (1, 0.5) goes to (-1, -0.5). The turn is multiplied from the left so that it
        // happens in the root's axes, not in the child's own.
        for (engine::Transform* child : unit.transform().children()) {
            const Vec3 p = child->localPosition();
            child->SetLocalPosition({-p.x, -p.y, p.z});
            child->SetLocalRotation(engine::Quat::Euler(0, 0, 180) * child->localRotation());
        }
        return unit;
    }
    static HeadCollisonEven& HeadOf(const BikeAndCharacter& unit) {
        return *unit.Character->Head->GetComponent<HeadCollisonEven>();
    }

    // The torso's place and turn in the bike's axes.
    struct Seat {
        Vec3 offset;
        float angle;
    };
    // Going through the bike's inverse transform removes where the bike stands and how it leans.
    // DeltaAngle takes the short way round, so 350 and 10 degrees are 20 apart and not 340.
    static Seat SeatOf(const BikeAndCharacter& unit) {
        const engine::Transform& bike = unit.Bike->transform();
        const engine::Transform& torso = unit.Character->Torso->transform();
        return {bike.InverseTransformPoint(torso.position()),
                engine::mathf::DeltaAngle(bike.eulerAngles().z, torso.eulerAngles().z)};
    }

    // These are the joints that must vanish from the physics world when the rider comes off. The
    // head springs are a list of varying length, so they are appended in a loop.
    static std::vector<engine::Joint2D*> ConnectionJoints(const Character& c) {
        std::vector<engine::Joint2D*> joints{c.ArmConnectionJoint.Get(),           c.LegConnectionJoint.Get(),
                                             c.UpperArmConnectionJointElbow.Get(), c.UpperLegtConnectionJointKnee.Get(),
                                             c.TorsoConnectionJointHip.Get(),      c.TorsoConnectionJointChest.Get(),
                                             c.SpringConnectionJointChest.Get()};
        for (const auto& spring : c.SpringConnectionJointsHead) joints.push_back(spring.Get());
        return joints;
    }

    std::vector<long long> vibrations;
};

TEST_F(CrashTest, HeadHitOnTheGroundEndsTheRideOnce) {
    BikeAndCharacter& unit = UpsideDown(Spawn(0, kUpsideDown));
    // All bodies get the same speed, so the unit drifts forward as one piece without straining its
    // joints, and the fail distance has something to measure.
    for (auto* body : unit.gameObject().GetComponentsInChildren<engine::Rigidbody2D>()) body->SetVelocity({4, 0});
    Character& c = *unit.Character;
    engine::LogCapture log;

    ASSERT_TRUE(RunUntil([] { return G::isGameOver; }, 2)) << "the head never hit the ground";
    EXPECT_EQ(G::failReason, "头部被撞");
    // The distance is cut toward zero, not rounded: 3.9 is reported as 3. The root was left in
    // place at x = 0, so the bike's local x is the distance covered.
    EXPECT_EQ(G::failDistance, static_cast<int>(std::trunc(unit.Bike->transform().localPosition().x)));
    EXPECT_GE(G::failDistance, 1) << "the unit travelled before it landed";
    EXPECT_TRUE(log.Contains("撞到头了"));
    EXPECT_TRUE(log.Contains("震动"));
    // Comparing the whole list checks the length and also that the hit vibrated exactly once.
    EXPECT_EQ(vibrations, std::vector<long long>{HeadCollisonEven::kCrashVibrationMs});
    EXPECT_TRUE(unit.explosionEffect->activeSelf());
    EXPECT_TRUE(unit.smokeEffect->activeSelf());
    EXPECT_FALSE(c.IsConnectedToBike());
    EXPECT_FALSE(c.headCollider->enabled());

    // Done inside the contact handler; the world takes it at the next step.
    const Vec2 torsoAtHit = c.TorsoBody->position();
    Run(0.3f);
    // After a few steps the connection joints are gone from the world and the body parts have
    // collision shapes of their own, while the head has lost its shape and can report no further
    // hit.
    for (engine::Joint2D* joint : ConnectionJoints(c)) EXPECT_FALSE(joint->IsBuilt()) << joint->name();
    for (engine::Collider2D* collider : c.BodyPartColliders()) EXPECT_TRUE(collider->HasShape()) << collider->name();
    EXPECT_FALSE(c.headCollider->HasShape());
    EXPECT_GT((c.TorsoBody->position() - torsoAtHit).Length(), 2) << "the crash impulse throws the torso";

    // The rag doll's head keeps hitting the ground: none of it counts again.
    G::isGameOver = false;
    // With the flag and the reason cleared by hand, a second crash report during the next three
    // seconds would show up here.
    G::failReason.clear();
    Run(3);
    EXPECT_FALSE(G::isGameOver);
    EXPECT_TRUE(G::failReason.empty());
    EXPECT_EQ(vibrations.size(), 1u);
}

TEST_F(CrashTest, HeadHitWhileAPanelIsUpChangesNothing) {
    G::isOverPanelShow = true;
    BikeAndCharacter& unit = UpsideDown(Spawn(0, kUpsideDown));
    Run(1.5f);
    // Shows that the contact really took place. Otherwise the checks that nothing happened would
    // also pass for a rider who had not landed on his head.
    EXPECT_TRUE(unit.Character->headCollider->IsTouchingLayers(game::kDefaultLayerMask)) << "the head is on the ground";
    EXPECT_FALSE(G::isGameOver);
    EXPECT_TRUE(G::failReason.empty());
    EXPECT_TRUE(unit.Character->IsConnectedToBike());
    EXPECT_TRUE(vibrations.empty());

    // The panel also blocks a direct call, so the rule holds for hazards and not just for ground
    // contact.
    HeadOf(unit).PlayerDie(true);
    EXPECT_FALSE(G::isGameOver);
    EXPECT_TRUE(unit.Character->IsConnectedToBike());
}

TEST_F(CrashTest, PlayerDieThrowsHimOffWithTheBlastOnlyWhenAsked) {
    float x = 0;
    for (bool addImpulse : {true, false}) {
        SCOPED_TRACE(addImpulse ? "with impulse" : "water");
        G::isGameOver = false;
        // Both flags are raised first, so finding them false afterwards shows that the crash
        // cleared them.
        G::isSpeedUpForce = G::isCanSpawnSnowBall = true;
        BikeAndCharacter& unit = Spawn(x += 20);
        Run(1);

        HeadOf(unit).PlayerDie(addImpulse);

        EXPECT_TRUE(G::isGameOver);
        EXPECT_FALSE(G::isSpeedUpForce);
        EXPECT_FALSE(G::isCanSpawnSnowBall);
        EXPECT_FALSE(unit.Character->IsConnectedToBike());
        EXPECT_FALSE(unit.Character->headCollider->enabled());
        EXPECT_EQ(unit.explosionEffect->activeSelf(), addImpulse);
        EXPECT_EQ(unit.smokeEffect->activeSelf(), addImpulse);
        // No frame runs between the call and this check, so the upward speed must already be on
        // the torso when PlayerDie returns. In the water case he comes off but is not thrown up.
        EXPECT_EQ(unit.Character->TorsoBody->velocity().y > 5, addImpulse);
    }
}

TEST_F(CrashTest, CrashDuringTheReviveGraceKeepsTheHeadOff) {
    BikeAndCharacter& unit = Spawn(0);
    Run(1);
    HeadOf(unit).PlayerDie(true);
    Run(1);
    G::isGameOver = false;
    unit.ContinueGame();
    // The head normally comes back half a second after ContinueGame. The second crash at 0.2 s
    // falls inside that time, and the one-second run below goes well past the moment when the head
    // would have been switched on.
    Run(0.2f);
    HeadOf(unit).PlayerDie(false);  // a hazard strikes before the head is live again
    Run(1);
    EXPECT_FALSE(unit.Character->headCollider->enabled());
}

TEST_F(CrashTest, OpponentComesBackUprightAfterThreeSeconds) {
    struct Case {
        const char* name;
        bool headFirst;    // dropped on his head, else a hazard on a parked opponent
        Vec3 revivePoint;  // zero: none passed yet
    };
    float x = 0;
    for (const Case& k : {Case{"hazard, revive point", false, {80, 1.5f, 0}},
                          Case{"head hit, no revive point, bike knocked onto its back", true, {}}}) {
        SCOPED_TRACE(k.name);
        engine::LogCapture log;
        BikeAndCharacter& unit = k.headFirst ? UpsideDown(SpawnOpponent(x += 20, kUpsideDown)) : SpawnOpponent(x += 20);
        unit.revivePoint = k.revivePoint;
        Character& c = *unit.Character;
        // Taken before the crash. For the upside-down unit it is still the normal seat, because
        // bike and rider were turned over together.
        const Seat riding = SeatOf(unit);
        if (k.headFirst) {
            ASSERT_TRUE(RunUntil([&] { return unit.isDead; }, 2)) << "the head never hit the ground";
        } else {
            Run(1);
            HeadOf(unit).AiDie();
        }
        EXPECT_TRUE(unit.isDead);
        EXPECT_FALSE(c.IsConnectedToBike());
        EXPECT_TRUE(log.Contains("复活AI"));
        if (k.headFirst) {
            Run(1.5f);
            // Every part of the bike is stopped before it is laid on its back; leftover speed or
            // spin could roll it upright again before the revive.
            for (auto* body : unit.Bike->gameObject().GetComponentsInChildren<engine::Rigidbody2D>()) {
                body->SetVelocity({});
                body->SetAngularVelocity(0);
            }
            unit.Bike->transform().SetRotation(engine::Quat::Euler(0, 0, 180));
        }

        // Both cases now stand at 2.9 s after the crash: 1.5 + 1.4 for the head hit, 2.9 in one go
        // for the hazard. The opponent must still be dead here and back within the 0.3 s that
        // follow.
        Run(k.headFirst ? 1.4f : 2.9f);
        if (k.headFirst) {
            ASSERT_TRUE(unit.Bike->IsUpsideDown()) << "the bike lies on its back";
        }
        EXPECT_TRUE(unit.isDead);
        float lyingX = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Keeps the last x seen while he was still dead, so the revived position is
                // compared with where the bike lay just before it was stood up.
                if (unit.isDead) lyingX = unit.Bike->transform().position().x;
                return !unit.isDead;
            },
            0.3f));
        EXPECT_TRUE(c.IsConnectedToBike());
        const Seat back = SeatOf(unit);
        // The limits leave room for the little the rider may shift in the frame that puts him
        // back, but not for a rider placed beside or behind the seat.
        EXPECT_LT((back.offset - riding.offset).Length(), 0.15f) << "put back on the seat, whichever way he fell";
        EXPECT_NEAR(back.angle, riding.angle, 15);
        EXPECT_NEAR(engine::mathf::DeltaAngle(0, unit.Bike->transform().eulerAngles().z), 0, 1e-3f);
        if (k.revivePoint != Vec3{}) {
            EXPECT_EQ(unit.Bike->transform().position(), k.revivePoint);
        } else {
            EXPECT_NEAR(unit.Bike->transform().position().x, lyingX, 0.5f) << "where the bike lies";
        }
        EXPECT_FALSE(G::isGameOver) << "an opponent's crash is not the player's";
        for (auto* wheel : {unit.Bike->FrontWheel.Get(), unit.Bike->BackWheel.Get()}) {
            EXPECT_GT(wheel->transform().position().y, 0.45f) << "stood up clear of the ground, not into it";
        }

        // A second of riding lets the wheels settle. Their bodies are read this time, and the
        // height limit is a little lower than at the moment of the revive.
        Run(1);
        for (auto* wheel : {unit.Bike->FrontWheelBody.Get(), unit.Bike->BackWheelBody.Get()}) {
            EXPECT_GT(wheel->position().y, 0.4f) << "the tyres stand on the ground";
        }
        EXPECT_TRUE(c.IsConnectedToBike());
    }
}

TEST_F(CrashTest, SecondHazardHitBeforeTheReviveDoesNotReviveTwice) {
    BikeAndCharacter& unit = SpawnOpponent(0);
    unit.revivePoint = {20, 1.1f, 0};
    Run(1);
    HeadOf(unit).AiDie();
    Run(0.5f);
    HeadOf(unit).AiDie();  // the hazard touches another part of the thrown rider
    // The first hit's revive is due about 2.5 s from here. One timed from the second hit would
    // come half a second after that.
    ASSERT_TRUE(RunUntil([&] { return !unit.isDead; }, 3));
    // Past the time a second revive would fire, the bike rides on and is not put back again.
    float x = unit.Bike->transform().position().x;
    // Sixty frames cover that later moment. The bike is driving away from x = 20, so being put
    // back would show as a jump of more than 0.1 backwards between two frames.
    for (int i = 0; i < 60; ++i) {
        Frame();
        const float now = unit.Bike->transform().position().x;
        ASSERT_GT(now, x - 0.1f) << "put back at frame " << i;
        x = now;
    }
}

}  // namespace
