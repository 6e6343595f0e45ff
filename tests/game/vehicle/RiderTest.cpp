/*
 * Follows the rider through sitting, leaning, falling off, being put back, stopping at a gate and
 * braking hard. Input goes in through static game flags or key events, frames run, and the results
 * are read from the physics bodies, joints and colliders. Tests with several cases either reset
 * the joints and flags they use or build a new engine for each case, because the static flags and
 * the world would otherwise carry over. Most tests end by checking the connection to the bike,
 * which decides whether joints hold the rider or his own colliders do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/CharacterBones.h"
#include "game/vehicle/RiderUnitTemplates.h"
#include "tests/support/RiderOnGround.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::Bike;
using game::BikeAndCharacter;
using game::Character;
using G = game::GlobalValuesManager;

namespace {

using support::kFrame;
using support::kRideHeight;

class RiderTest : public support::RiderOnGround {
protected:
    // The torso's place and turn in the bike's axes.
    struct Seat {
        Vec2 offset;
        float angle;
    };
    // Read from the bodies and not from the transforms, so smoothing of the drawn picture has no
    // part in it. GetPoint gives the torso in the frame's own axes, which makes seats comparable
    // wherever the bike stands.
    static Seat SeatOf(const BikeAndCharacter& unit) {
        const engine::Rigidbody2D& frame = *unit.Bike->BikeBody;
        const engine::Rigidbody2D& torso = *unit.Character->TorsoBody;
        return {frame.GetPoint(torso.position()), engine::mathf::DeltaAngle(frame.rotation(), torso.rotation())};
    }
};

TEST_F(RiderTest, RestingRiderSitsStill) {
    BikeAndCharacter& unit = Spawn();
    // Measured awake: a body put to sleep would hide any jitter.
    for (auto* body : unit.gameObject().GetComponentsInChildren<engine::Rigidbody2D>()) body->SetSleepingAllowed(false);
    Run(3);  // the drop onto the tyres dies away

    float torso = 0, head = 0;
    for (int i = 0; i < static_cast<int>(3 / kFrame); ++i) {
        Frame();
        // The peak over the three seconds is kept rather than an average, because a single jerk of
        // the torso or head is what a player would notice.
        torso = std::max(torso, std::fabs(unit.Character->TorsoBody->angularVelocity()));
        head = std::max(head, std::fabs(unit.Character->HeadBody->angularVelocity()));
    }
    // 0.5 deg/s swings the head about 4 mm a second around the seat: not a pixel at ride zoom.
    EXPECT_LT(torso, 0.5f);
    EXPECT_LT(head, 0.5f);
    EXPECT_TRUE(unit.Character->IsConnectedToBike());
}

TEST_F(RiderTest, PoseStepsEaseAFifthOfTheWayTowardTheTableTargets) {
    BikeAndCharacter& unit = Spawn();
    Run(0.5);
    Character& c = *unit.Character;
    // The test moves the second head spring, index 1, so the list must hold at least two.
    ASSERT_GE(c.SpringConnectionJointsHead.size(), 2u);

    // The pose table: chest spring anchor, chest, hip and elbow lengths (elbow < 0: unchanged),
    // head spring anchor, tilt.
    const Character::Pose forward{{1.0f, 1.6f}, 0.5f, 0.25f, 0.45f, {0.406f, 1.426f}, Character::Tilt::Right};
    // The elbow length of -1 is a marker and not a length: this pose leaves the elbow as it is.
    const Character::Pose backward{{-1.1f, 1.5f}, 0.5f, 0.1f, -1, {-0.5f, 1.5f}, Character::Tilt::Left};
    const Character::Pose upright{{0.15f, 1.62f}, 0.054f, 0.06f, 0.16f, {0.406f, 1.426f}, Character::Tilt::None};
    struct Case {
        const char* name;
        bool cw, ccw;
        Character::Pose target;
    };
    // The last case holds both directions and expects the backward pose, so CCW decides when the
    // two conflict.
    for (const Case& k : {Case{"CW", true, false, forward}, Case{"CCW", false, true, backward},
                          Case{"none", false, false, upright}, Case{"CW and CCW", true, true, backward}}) {
        SCOPED_TRACE(k.name);
        // Every case begins from the same anchor and length, whatever the previous one left
        // behind, so the result of one step can be worked out exactly.
        const Vec2 start{0.2f, 1.0f};
        const float length = 0.3f;
        c.SpringConnectionJointChest->SetConnectedAnchor(start);
        c.SpringConnectionJointsHead[1]->SetConnectedAnchor(start);
        for (auto* joint : {c.TorsoConnectionJointChest.Get(), c.TorsoConnectionJointHip.Get(),
                            c.UpperArmConnectionJointElbow.Get()}) {
            joint->SetDistance(length);
        }
        G::IsRotatingCW = k.cw;
        G::IsRotatingCCW = k.ccw;
        // A single frame, because the expected values below are for one easing step.
        Frame();

        // A fifth of the gap is closed. For the forward pose the chest anchor's x goes from 0.2
        // toward 1.0 and lands on 0.36, and the chest length goes from 0.3 toward 0.5 and lands on
        // 0.34.
        auto eased = [](float from, float to) { return from + (to - from) / 5; };
        const Character::Pose& t = k.target;
        EXPECT_NEAR(c.SpringConnectionJointChest->connectedAnchor().x, eased(start.x, t.chestSpringAnchor.x), 1e-5f);
        EXPECT_NEAR(c.SpringConnectionJointChest->connectedAnchor().y, eased(start.y, t.chestSpringAnchor.y), 1e-5f);
        EXPECT_NEAR(c.SpringConnectionJointsHead[1]->connectedAnchor().x, eased(start.x, t.headSpringAnchor.x), 1e-5f);
        EXPECT_NEAR(c.SpringConnectionJointsHead[1]->connectedAnchor().y, eased(start.y, t.headSpringAnchor.y), 1e-5f);
        EXPECT_NEAR(c.TorsoConnectionJointChest->distance(), eased(length, t.chestLength), 1e-5f);
        EXPECT_NEAR(c.TorsoConnectionJointHip->distance(), eased(length, t.hipLength), 1e-5f);
        // A negative target must leave the length at 0.3. Easing toward -1 as if it were a length
        // would shrink it to 0.04.
        const float elbow = t.elbowLength < 0 ? length : eased(length, t.elbowLength);
        EXPECT_NEAR(c.UpperArmConnectionJointElbow->distance(), elbow, 1e-5f);
        EXPECT_EQ(c.currentTilt, t.tilt);
        // The bike agrees with the pose: CCW is set last, so it wins.
        EXPECT_EQ(unit.Bike->IsRotatingCCW(), k.ccw);
        EXPECT_EQ(unit.Bike->IsRotatingCW(), k.cw && !k.ccw);
    }
}

// Each bone of the skinned model turns from its rest by how far its rag-doll part has turned
// against that part's parent since the start; a limb's left and right bones turn alike.
TEST_F(RiderTest, ModelBonesFollowTheRagDollPartsTheyStandFor) {
    BikeAndCharacter& unit = Spawn();
    auto& bones = *unit.gameObject().GetComponentInChildren<game::CharacterBones>();
    using H = engine::Handle<GameObject>;
    using Q = engine::Quat;
    // Pointers to members let one loop check all five limbs. Each row names the rag-doll part and
    // its parent, the angle between them stored at the start, and the bones that must follow, each
    // with its rest rotation.
    struct Limb {
        const char* name;
        H game::CharacterBones::*parent;
        H game::CharacterBones::*child;
        float game::CharacterBones::*memory;
        H game::CharacterBones::*right;
        Q game::CharacterBones::*rightRest;
        H game::CharacterBones::*left;  // the head has one bone
        Q game::CharacterBones::*leftRest;
    };
    using B = game::CharacterBones;
    const Limb limbs[] = {
        {"head", &B::Torso, &B::Head, &B::HeadMemory, &B::HeadBone, &B::HeadBoneRotation, nullptr, nullptr},
        {"upper arm", &B::Torso, &B::UpperArm, &B::UpperArmMemory, &B::RightUpperArmBone, &B::RightUpperArmBoneRotation,
         &B::LeftUpperArmBone, &B::LeftUpperArmBoneRotation},
        {"lower arm", &B::UpperArm, &B::LowerArm, &B::LowerArmMemory, &B::RightLowerArmBone,
         &B::RightLowerArmBoneRotation, &B::LeftLowerArmBone, &B::LeftLowerArmBoneRotation},
        {"upper leg", &B::Torso, &B::UpperLeg, &B::UpperLegMemory, &B::RightUpperLegBone, &B::RightUpperLegBoneRotation,
         &B::LeftUpperLegBone, &B::LeftUpperLegBoneRotation},
        {"lower leg", &B::UpperLeg, &B::LowerLeg, &B::LowerLegMemory, &B::RightLowerLegBone,
         &B::RightLowerLegBoneRotation, &B::LeftLowerLegBone, &B::LeftLowerLegBoneRotation},
    };
    // Local z angles are read here, matching how the stored start angles are compared below.
    auto angle = [&](H B::*part) { return (bones.*part)->transform().localEulerAngles().z; };
    // The bones turn about z alone, so a turn reads as the difference of z angles.
    auto expectTurned = [](const GameObject& bone, Q rest, float degrees, const char* name) {
        const float turned =
            engine::mathf::DeltaAngle(rest.EulerAngles().z, bone.transform().localRotation().EulerAngles().z);
        // The wanted turn is wrapped as well, since a difference of two angles may leave the
        // half-circle range: 200 degrees and -160 are the same turn.
        EXPECT_NEAR(turned, engine::mathf::DeltaAngle(0, degrees), 1e-3f) << name << ", " << bone.name();
    };

    float mostTurned[std::size(limbs)] = {};
    G::IsRotatingCW = true;  // the rider leans forward, his limbs bend
    for (int frame = 0; frame < 60; ++frame) {
        float want[std::size(limbs)];
        for (size_t i = 0; i < std::size(limbs); ++i) {
            const Limb& l = limbs[i];
            // Parent at 10 degrees, child at 40 and 20 stored at the start give a wanted turn of
            // 10. It is taken before the frame runs, because the bones are expected to show the
            // parts' angles as they were when the step began.
            want[i] = engine::mathf::DeltaAngle(angle(l.parent), angle(l.child)) - bones.*l.memory;
        }
        const double before = engine.time().fixedTime;
        Frame();
        // A frame may pass without a physics step, and then the bones have not been updated to
        // these angles. The first two frames are left out as well.
        if (engine.time().fixedTime == before || frame < 2) continue;  // the bones turn on physics steps
        for (size_t i = 0; i < std::size(limbs); ++i) {
            const Limb& l = limbs[i];
            expectTurned(*(bones.*l.right), bones.*l.rightRest, want[i], l.name);
            if (l.left) expectTurned(*(bones.*l.left), bones.*l.leftRest, want[i], l.name);
            // Records how far each limb really bent; bones that stay at rest would match a wanted
            // turn of zero without proving anything.
            mostTurned[i] = std::max(mostTurned[i], std::fabs(want[i]));
        }
    }
    // Every limb moved, so the check above saw each bone turned by its own part.
    for (size_t i = 0; i < std::size(limbs); ++i) EXPECT_GT(mostTurned[i], 0.5f) << limbs[i].name;
}

TEST_F(RiderTest, SpaceThrowsThePlayersRiderOffAndBack) {
    BikeAndCharacter& unit = Spawn();
    Run(0.5);
    for (bool connectedAfter : {false, true}) {
        engine.input().OnKeyEvent("space", true);
        Frame();
        // The key is let go and another frame run, so that the second round counts as a new press.
        // The first press throws him off and the second puts him back.
        engine.input().OnKeyEvent("space", false);
        Frame();
        EXPECT_EQ(unit.Character->IsConnectedToBike(), connectedAfter);
    }
}

TEST_F(RiderTest, ConnectingAConnectedRiderLeavesHimAlone) {
    for (bool opponent : {false, true}) {
        SCOPED_TRACE(opponent ? "opponent" : "player");
        BikeAndCharacter& unit = opponent ? SpawnOpponent(40) : Spawn();
        Run(1);
        Character& c = *unit.Character;
        // Only the opponent is marked dead. Both revive points are set for both riders, to show
        // which of them a call on a connected rider uses.
        unit.isDead = opponent;
        unit.revivePoint = {60, 3, 0};
        G::revivePoint = {7, 2, 0};
        const Vec3 bikeBefore = unit.Bike->transform().position();
        std::vector<Vec3> parts;
        for (auto* part : {c.Head.Get(), c.Torso.Get(), c.LowerArm.Get(), c.LowerLeg.Get()}) {
            parts.push_back(part->transform().position());
        }
        const float torsoMass = c.TorsoBody->mass();

        // No frame runs between the two readings, so any difference in the parts would be the work
        // of this call.
        unit.ConnectCharacterToBike(*unit.Bike, c);

        std::vector<Vec3> partsAfter;
        for (auto* part : {c.Head.Get(), c.Torso.Get(), c.LowerArm.Get(), c.LowerLeg.Get()}) {
            partsAfter.push_back(part->transform().position());
        }
        // The comparison is exact and holds for the opponent too: his bike is moved to the revive
        // point, yet the call itself does not place the parts anew.
        EXPECT_EQ(partsAfter, parts);
        EXPECT_EQ(c.TorsoBody->mass(), torsoMass);
        EXPECT_TRUE(c.headCollider->enabled());
        // The head stays live and no delayed call is left waiting, unlike after a real return to
        // the bike, where the head is off for half a second.
        EXPECT_FALSE(c.IsInvoking("jihuo"));
        for (auto* collider : c.BodyPartColliders()) EXPECT_FALSE(collider->enabled());
        EXPECT_FALSE(unit.isDead);
        // An opponent's bike goes to the unit's own revive point. The player's bike stays where it
        // was, even with a revive point in the game state.
        EXPECT_EQ(unit.Bike->transform().position(), opponent ? unit.revivePoint : bikeBefore);
        // The point is static and would otherwise reach later tests that call ContinueGame.
        G::revivePoint = {};
    }
}

TEST_F(RiderTest, ContinueGamePutsHimBackUprightWhereTheRevivePointsSay) {
    struct Case {
        const char* name;
        Vec2 special;   // the game state's special revive point (world)
        Vec3 ordinary;  // the game state's revive point (the bike's local position)
        bool bikeOnItsBack;
    };
    for (const Case& k : {Case{"revive point", {}, {12, 1.5f, 0}, false}, Case{"special point", {25, 1.5f}, {}, false},
                          Case{"both: the ordinary one wins", {25, 1.5f}, {12, 1.5f, 0}, false},
                          Case{"none, bike on its back", {}, {}, true}}) {
        SCOPED_TRACE(k.name);
        engine::Engine ride;  // each case on a clean world
        support::PrepareRiderGround();
        GameObject& state = GameObject::Create("GlobalValuesManager");
        state.SetActive(false);  // only its instance fields are wanted
        // The special point is a field of the instance, so an object has to exist to hold it,
        // while the ordinary point is static and is assigned directly further down.
        state.AddComponent<G>().revivePointOfSpecialPos = k.special;

        BikeAndCharacter& unit = Spawn(3);
        // Steps the engine made for this case, so all waiting in the loop goes through it.
        auto run = [&ride](float seconds) {
            for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) ride.RunFrame(kFrame);
        };
        run(2);
        // The reference seat is taken after two seconds, when the drop onto the tyres has died
        // away.
        const Seat riding = SeatOf(unit);
        unit.DisconnectCharacterFromBike(*unit.Bike, *unit.Character, true);
        if (k.bikeOnItsBack) unit.Bike->transform().SetRotation(engine::Quat::Euler(0, 0, 180));
        run(3);
        // Where the bike came to rest after three seconds. With no revive point given, it must be
        // stood up at this x.
        const float lyingX = unit.Bike->transform().position().x;
        G::revivePoint = k.ordinary;

        unit.ContinueGame();

        Character& c = *unit.Character;
        EXPECT_TRUE(c.IsConnectedToBike());
        for (auto* collider : c.BodyPartColliders()) EXPECT_FALSE(collider->enabled()) << collider->name();
        EXPECT_EQ(c.TorsoBody->mass(), c.Config->CharacterTorsoBodyMass);
        EXPECT_NEAR(engine::mathf::DeltaAngle(0, unit.Bike->transform().eulerAngles().z), 0, 1e-3f);
        // The checks follow the order of choice: the ordinary point first, then the special one,
        // then the place where the bike lies. The ordinary point is compared with the local
        // position and the special one with the world position, and a zero vector means not given.
        if (k.ordinary != Vec3{}) {
            EXPECT_EQ(unit.Bike->transform().localPosition(), k.ordinary);
        } else if (k.special != Vec2{}) {
            EXPECT_EQ(unit.Bike->transform().position(), Vec3(k.special));
        } else {
            // No frame has run since ContinueGame, so the limit can be tight. The wheel heights
            // are checked because turning a bike upright at the height where it lay on its back
            // could push the tyres into the ground.
            EXPECT_NEAR(unit.Bike->transform().position().x, lyingX, 0.01f);
            for (auto* wheel : {unit.Bike->FrontWheel.Get(), unit.Bike->BackWheel.Get()}) {
                EXPECT_GT(wheel->transform().position().y, 0.45f) << "stood up clear of the ground, not into it";
            }
        }
        // The head ignores hits for half a second.
        EXPECT_FALSE(c.headCollider->enabled());
        // The two runs bracket the half second: still off at 0.4 s, on again by 0.6 s.
        run(0.4f);
        EXPECT_FALSE(c.headCollider->enabled());
        run(0.2f);
        EXPECT_TRUE(c.headCollider->enabled());

        run(1);
        const Seat back = SeatOf(unit);
        // Compared after another second of physics, so this shows that the joints hold him in the
        // seat and not just that he was placed there.
        EXPECT_LT((back.offset - riding.offset).Length(), 0.1f);
        EXPECT_NEAR(back.angle, riding.angle, 8);
        EXPECT_LT(std::fabs(engine::mathf::DeltaAngle(0, unit.Bike->BikeBody->rotation())), 10);
        for (auto* wheel : {unit.Bike->FrontWheelBody.Get(), unit.Bike->BackWheelBody.Get()}) {
            EXPECT_GT(wheel->position().y, 0.4f) << "the tyres stand on the ground";
        }
        EXPECT_FALSE(G::isGameOver);
    }
}

TEST_F(RiderTest, TriggersOnTheStopLayerStopOpponents) {
    struct Case {
        int layer;
        bool stops;
    };
    // The gate is the same both times and only its layer differs, so the layer alone must decide
    // whether the opponent stops.
    for (Case k : {Case{game::kEnemyStopLayer, true}, Case{game::kDefaultLayer, false}}) {
        SCOPED_TRACE(k.layer);
        engine::Engine ride;
        support::PrepareRiderGround();
        GameObject& gate = GameObject::Create("Gate");
        gate.SetLayer(k.layer);
        gate.transform().SetPosition({6, 1.5f, 0});
        auto& box = gate.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.5f, 3});
        // As a trigger it reports the contact without blocking the bike. It is 3 high and centred
        // at 1.5, so it reaches from the ground up and cannot be passed underneath.
        box.SetTrigger(true);

        BikeAndCharacter& unit = SpawnOpponent(0);
        for (int i = 0; i < static_cast<int>(3 / kFrame); ++i) ride.RunFrame(kFrame);

        // Being beyond x = 6 shows that the bike met the gate in both cases, without which the
        // default-layer case would prove nothing.
        EXPECT_GT(unit.Bike->transform().position().x, 6) << "the opponent drove through the gate";
        EXPECT_EQ(unit.isStop, k.stops);
        // Stopping means that the opponent no longer speeds up. The bike may still be rolling, so
        // its speed is not checked.
        EXPECT_EQ(unit.Bike->IsSpeedingUp(), !k.stops);
        EXPECT_TRUE(unit.Character->IsConnectedToBike());
    }
}

}  // namespace

namespace {

// Hard braking from speed with the rider on: the stages stop the bike, he stays seated.
TEST_F(RiderTest, BrakingFromSpeedKeepsTheRiderOn) {
    BikeAndCharacter& unit = Spawn();
    Run(1);
    G::isSpeedUp = true;
    Run(4);
    // The throttle is released before the brake goes on, so the two inputs do not work against
    // each other.
    G::isSpeedUp = false;
    ASSERT_GT(unit.Bike->Velocity(), 25) << "up to speed before braking";
    G::IsBraking = true;
    float worstPitch = 0;
    // Runs until the bike has all but stopped, for at most 360 frames. The speed check after the
    // loop tells a real stop from running out of time.
    for (int i = 0; i < 6 * 60 && unit.Bike->Velocity() > 0.05f; ++i) {
        Frame();
        // The absolute value is used, so a lifted front wheel counts as much as a lifted rear one.
        worstPitch = std::max(worstPitch, std::fabs(unit.Bike->SlopeInDegrees()));
    }
    G::IsBraking = false;
    EXPECT_LT(unit.Bike->Velocity(), 0.05f) << "stopped within 6 s";
    EXPECT_TRUE(unit.Character->IsConnectedToBike());
    EXPECT_FALSE(G::isGameOver);
    EXPECT_LT(worstPitch, 20) << "no stoppie that could throw him over the bars";
    // The seat at the moment of stopping is compared with the seat a second later. A rider pushed
    // forward by the braking and held only by stretched joints would slide back and show a
    // difference.
    Seat seat = SeatOf(unit);
    Run(1);
    Seat settled = SeatOf(unit);
    EXPECT_LT((seat.offset - settled.offset).Length(), 0.1f) << "still in the seat after the stop";
}

}  // namespace
