/*
 * Moves the rider between two states, riding and thrown off, and leans him while he rides. Awake
 * records the riding masses and drags; DisconnectFromBike stores where each part sat and switches
 * to rag-doll values; ConnectToBike puts the parts back and restores what Awake recorded. Leaning
 * applies no forces directly: StepTowards shifts joint lengths and anchors a little per call, and
 * the physics pulls the body after them.
 */
#include "game/vehicle/Character.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "game/vehicle/Bike.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Quat;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

struct PlanarPose {
    Vec3 position;
    float angle;  // degrees
};

// The simulated pose where there is a body: a smoothed transform trails its body by up to a step,
// which at riding speed would put the part back well off its seat.
PlanarPose PoseOf(const GameObject& object) {
    // The body knows only the plane, so depth still comes from the transform.
    const auto* body = object.GetComponent<Rigidbody2D>();
    const Vec3 p = object.transform().position();
    if (body && body->IsSimulated()) return {{body->position(), p.z}, body->rotation()};
    return {p, object.transform().eulerAngles().z};
}

// Turns counter-clockwise for positive degrees and leaves z alone: (1, 0) by 90 becomes (0, 1). A
// negative angle takes a world offset into the bike's axes, a positive one brings it back.
Vec3 RotateZ(Vec3 v, float degrees) {
    const float a = degrees * engine::kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

void SetMass(const Handle<Rigidbody2D>& body, float mass) {
    if (body) body->SetMass(mass);
}

float MassOf(const Handle<Rigidbody2D>& body) { return body ? body->mass() : -1; }

template <typename Joint>
void SetDistanceTowards(const Handle<Joint>& joint, float target, float share) {
    if (!joint) return;
    const float current = joint->distance();
    const float next = current + (target - current) * share;
    // Setting a length wakes the bodies; a settled pose leaves them be.
    if (next != current) joint->SetDistance(next);
}

void SetConnectedAnchorTowards(engine::Joint2D* joint, Vec2 target, float share) {
    if (!joint) return;
    const Vec2 current = joint->connectedAnchor();
    joint->SetConnectedAnchor(current + (target - current) * share);
}

}  // namespace

void Character::Awake() {
    // The configured masses go in before the recording below, so a later reconnect restores them
    // and not the masses the bodies were created with. A rider who starts off the bike keeps his
    // own.
    if (IsConnectedToBike() && Config) {
        SetMass(HeadBody, Config->CharacterHeadBodyMass);
        SetMass(TorsoBody, Config->CharacterTorsoBodyMass);
        SetMass(UpperArmBody, Config->CharacterUpperArmBodyMass);
        SetMass(LowerArmBody, Config->CharacterLowerArmBodyMass);
        SetMass(UpperLegBody, Config->CharacterUpperLegBodyMass);
        SetMass(LowerLegBody, Config->CharacterLowerLegBodyMass);
    }
    HeadBodyMass = MassOf(HeadBody);
    TorsoBodyMass = MassOf(TorsoBody);
    UpperArmBodyMass = MassOf(UpperArmBody);
    LowerArmBodyMass = MassOf(LowerArmBody);
    UpperLegBodyMass = MassOf(UpperLegBody);
    LowerLegBodyMass = MassOf(LowerLegBody);
    if (TorsoBody) {
        TorsoLinearDrag = TorsoBody->linearDrag();
        TorsoAngularDrag = TorsoBody->angularDrag();
    }
}

// One joint can speak for all because connecting and disconnecting switch the whole list from
// ConnectionJoints together. Disabling the arm joint alone would make the rider count as thrown.
bool Character::IsConnectedToBike() const { return ArmConnectionJoint && ArmConnectionJoint->enabled(); }

// Missing joints are dropped, so callers can use each entry without a check. The hinges between
// body parts are left out on purpose: they must survive a disconnect to hold the rag doll
// together.
std::vector<engine::Joint2D*> Character::ConnectionJoints() const {
    std::vector<engine::Joint2D*> joints{ArmConnectionJoint.Get(),           LegConnectionJoint.Get(),
                                         UpperArmConnectionJointElbow.Get(), UpperLegtConnectionJointKnee.Get(),
                                         TorsoConnectionJointHip.Get(),      TorsoConnectionJointChest.Get(),
                                         SpringConnectionJointChest.Get()};
    for (const auto& spring : SpringConnectionJointsHead) joints.push_back(spring.Get());
    std::erase(joints, nullptr);
    return joints;
}

std::vector<engine::Collider2D*> Character::BodyPartColliders() const {
    std::vector<engine::Collider2D*> colliders;
    for (const Handle<GameObject>* part : {&Head, &Torso, &UpperArm, &LowerArm, &UpperLeg, &LowerLeg}) {
        if (!*part) continue;
        for (engine::Collider2D* c : (*part)->GetComponents<engine::Collider2D>()) {
            // The head-hit collider runs opposite to the others, on while riding and off when
            // thrown, so it must not be switched with them.
            if (c != headCollider.Get()) colliders.push_back(c);
        }
    }
    return colliders;
}

void Character::SetBodyPartCollidersEnabled(bool on) {
    for (engine::Collider2D* c : BodyPartColliders()) c->SetEnabled(on);
}

void Character::DisconnectFromBike(Bike& bike, bool addImpulse) {
    // Offsets are kept in the bike's own axes: the bike is stood upright before the rider is put
    // back, and a world offset taken from a tumbling bike would put him beside it.
    memoryOfBodyparts.clear();
    const PlanarPose reference = PoseOf(bike.gameObject());
    for (const Handle<GameObject>* part : {&Head, &Torso, &UpperArm, &LowerArm, &UpperLeg, &LowerLeg}) {
        if (!*part) continue;
        const PlanarPose pose = PoseOf(**part);
        // With the bike upside down at 180 degrees, a head 1 m above the seat side is at (0, -1)
        // in world axes; turning by -180 stores (0, 1). DeltaAngle keeps the turn short: bike at
        // 350 and part at 10 gives 20, not -340.
        memoryOfBodyparts[part->Get()] =
            RelativeTransformMemory{RotateZ(pose.position - reference.position, -reference.angle),
                                    engine::mathf::DeltaAngle(reference.angle, pose.angle)};
    }

    for (engine::Joint2D* joint : ConnectionJoints()) joint->SetEnabled(false);
    // A revive's grace period must not switch head hits back on for a thrown rider.
    CancelInvoke("jihuo");

    SetMass(HeadBody, kRagdollHeadMass);
    SetMass(TorsoBody, kRagdollTorsoMass);
    for (const Handle<Rigidbody2D>* limb : {&UpperArmBody, &LowerArmBody, &UpperLegBody, &LowerLegBody}) {
        SetMass(*limb, kRagdollLimbMass);
    }
    SetBodyPartCollidersEnabled(true);
    if (TorsoBody) {
        TorsoBody->SetLinearDrag(kRagdollTorsoLinearDrag);
        TorsoBody->SetAngularDrag(kRagdollTorsoAngularDrag);
    }
    if (headCollider) headCollider->SetEnabled(false);
    // Comes last so that it acts on the freed, heavier torso: (500, 1000) N·s on 50 kg is a change
    // of (10, 20) m/s before the limbs take their share. Still jointed, the rider would drag the
    // bike along.
    if (addImpulse) AddImpulse(kCrashImpulse);
}

void Character::ConnectToBike(Bike& bike) {
    // With no stored pose, as on a first connection, the parts stay where they are and only the
    // joints and values below are set.
    if (!memoryOfBodyparts.empty()) {
        // A bike just put somewhere by code must be there in its body before its pose is read.
        engine::Physics2D::SyncTransforms();
        const PlanarPose frame = PoseOf(bike.gameObject());
        const Vec3 euler = bike.transform().eulerAngles();
        for (const Handle<GameObject>* part : {&Head, &Torso, &UpperArm, &LowerArm, &UpperLeg, &LowerLeg}) {
            if (!*part) continue;
            auto found = memoryOfBodyparts.find(part->Get());
            if (found == memoryOfBodyparts.end()) continue;
            engine::Transform& t = (*part)->transform();
            // Pitch and yaw come from the bike's transform because the 2D body has only the one
            // angle; the part's stored turn is added to that.
            t.SetRotation(Quat::Euler(euler.x, euler.y, frame.angle + found->second.RelativeRotation));
            t.SetPosition(frame.position + RotateZ(found->second.RelativePosition, frame.angle));
        }
    }

    Rigidbody2D* frame = bike.BikeBody.Get();
    for (engine::Joint2D* joint : ConnectionJoints()) {
        // The frame body is assigned before the joint is enabled, so a joint never pulls towards a
        // previous bike.
        joint->SetConnectedBody(frame);
        joint->SetEnabled(true);
    }

    SetMass(HeadBody, HeadBodyMass);
    SetMass(TorsoBody, TorsoBodyMass);
    SetMass(UpperArmBody, UpperArmBodyMass);
    SetMass(LowerArmBody, LowerArmBodyMass);
    SetMass(UpperLegBody, UpperLegBodyMass);
    SetMass(LowerLegBody, LowerLegBodyMass);
    if (TorsoBody) {
        TorsoBody->SetLinearDrag(TorsoLinearDrag);
        TorsoBody->SetAngularDrag(TorsoAngularDrag);
    }
    SetBodyPartCollidersEnabled(false);
    // The parts were moved through their transforms; this carries the new pose into their bodies
    // before physics runs again.
    engine::Physics2D::SyncTransforms();
    // The name must match the one in DisconnectFromBike, which cancels this call if the rider is
    // thrown again within the half second.
    Invoke("jihuo", kHeadGraceSeconds, [this] { jihuo(); });
}

void Character::AddImpulse(Vec2 impulse) {
    if (TorsoBody) TorsoBody->AddForce(impulse, engine::ForceMode2D::Impulse);
}

void Character::jihuo() {
    if (headCollider) headCollider->SetEnabled(true);
}

// Each call covers a fixed share of the way that is left. With a divisor of 5, a hip length of
// 0.06 heading for 0.25 goes to 0.098, then about 0.128, so the motion slows as it arrives. A
// divisor of zero or less jumps straight to the pose.
void Character::StepTowards(const Pose& pose) {
    const float share = tiltAnimDivisor > 0 ? 1 / tiltAnimDivisor : 1;
    SetConnectedAnchorTowards(SpringConnectionJointChest.Get(), pose.chestSpringAnchor, share);
    SetDistanceTowards(TorsoConnectionJointChest, pose.chestLength, share);
    SetDistanceTowards(TorsoConnectionJointHip, pose.hipLength, share);
    // A negative length means the pose has no opinion on the elbow, as when tilting backward.
    if (pose.elbowLength >= 0) SetDistanceTowards(UpperArmConnectionJointElbow, pose.elbowLength, share);
    if (SpringConnectionJointsHead.size() >= 2) {
        SetConnectedAnchorTowards(SpringConnectionJointsHead[1].Get(), pose.headSpringAnchor, share);
    }
    // Names the pose being approached; it changes on the first step, long before the body gets
    // there.
    currentTilt = pose.tilt;
}

float Character::Velocity() const { return TorsoBody ? TorsoBody->velocity().Length() : 0; }

Vec2 Character::VelocityVector() const { return TorsoBody ? TorsoBody->velocity() : Vec2{}; }

Vec3 Character::GetPositionInWorld() const { return Torso ? Torso->transform().position() : Vec3{}; }

}  // namespace game
