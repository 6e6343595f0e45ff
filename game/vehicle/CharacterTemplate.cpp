/*
 * Builds the rider in his riding pose and ties him to the bike. BuildCharacter first works out
 * hip, shoulder, elbow, knee and the other key points in the bike's axes and lays the torso and
 * limb boxes between them. The joint helpers then turn the same points into anchors in each part's
 * own axes, so parts and joints agree from the start and only the springs begin stretched. Parts
 * must exist before their joints, and the references on the character, the crash detection and the
 * bones are filled before the construction batch ends.
 */
#include "game/vehicle/CharacterTemplate.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "game/Layers.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeTemplate.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/CharacterBones.h"
#include "game/vehicle/ConstructionBatch.h"
#include "game/vehicle/HeadCollisonEven.h"
#include "game/vehicle/ThreeDColliderTest.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Degrees run from the bike's forward axis toward up, so a torso leaning 22 forward from upright
// is Direction(68), about (0.37, 0.93).
Vec2 Direction(float degrees) {
    const float a = degrees * engine::kDegToRad;
    return {std::cos(a), std::sin(a)};
}

// The result lies between -180 and 180, so two such angles are to be compared through DeltaAngle,
// not by plain subtraction.
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRadToDeg; }

// The joint of a two-link limb between two fixed ends, on the side `side` points to.
Vec2 MiddleJoint(Vec2 from, Vec2 to, float firstLength, float secondLength, Vec2 side) {
    const Vec2 d = to - from;
    const float dist = d.Length();
    // Law of cosines: how far along the line between the ends the joint lies. With both links 0.36
    // long and the ends 0.5 apart, along is 0.25 and across is sqrt(0.1296 - 0.0625), about 0.26.
    // The ends must not coincide, since dist divides.
    const float along = (dist * dist + firstLength * firstLength - secondLength * secondLength) / (2 * dist);
    // With the ends farther apart than both links reach, the root's argument would be negative;
    // the clamp makes across 0 and puts the joint on the line.
    const float across = std::sqrt(std::max(firstLength * firstLength - along * along, 0.0f));
    const Vec2 u = d / dist;
    Vec2 n{-u.y, u.x};
    // Both normals give links of the right length; the flip picks the one on the wanted side.
    if (Vec2::Dot(n, side) < 0) n = -n;
    return from + u * along + n * across;
}

// A body part laid along a segment: its object sits at the middle, turned along it.
struct Part {
    GameObject* object = nullptr;
    engine::Rigidbody2D* body = nullptr;
    Vec2 centre;
    float angle = 0;  // degrees

    // A point in the bike's axes, in this part's own.
    Vec2 Local(Vec2 p) const {
        // Projects the offset from the centre on the part's own x and y axes. For a part at 90
        // degrees, a point 0.1 above the centre becomes (0.1, 0).
        const Vec2 d = p - centre;
        const Vec2 x = Direction(angle);
        return {Vec2::Dot(d, x), Vec2::Cross(x, d)};
    }
};

// The returned centre and angle are a snapshot of the riding pose: Local works out anchors from
// them and does not follow the body once it moves.
Part MakePart(GameObject& parent, std::string name, Vec2 centre, float angle, int layer) {
    GameObject& object = GameObject::Create(std::move(name), &parent.transform());
    object.SetLayer(layer);
    object.transform().SetLocalPosition(Vec3(centre));
    object.transform().SetLocalEulerAngles({0, 0, angle});
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    return Part{&object, &body, centre, angle};
}

// The part's x axis runs from `from` to `to`, so the length is the box's x size. The order of the
// ends matters: swapping them turns the part's angle by 180 degrees, and the hinge ranges are
// measured with that angle.
Part Segment(GameObject& parent, std::string name, Vec2 from, Vec2 to, float width, const CharacterGeometry& g,
             int layer) {
    Part part = MakePart(parent, std::move(name), (from + to) * 0.5f, AngleOf(to - from), layer);
    engine::BoxCollider2DDef box;
    box.size = {(to - from).Length(), width};
    box.friction = g.partFriction;
    box.bounciness = g.partBounciness;
    // The rider rides without colliders; a crash switches them on.
    part.object->AddComponent<engine::BoxCollider2D>(box).SetEnabled(false);
    return part;
}

// Hinge on the child part to the parent part at a shared point; the range is of the parent's angle
// minus the child's, which the joint measures from the riding pose.
engine::HingeJoint2D& RagdollHinge(const Part& child, const Part& parent, Vec2 at, const float (&range)[2]) {
    const float riding = engine::mathf::DeltaAngle(child.angle, parent.angle);
    // Out of range only warns: the hinge is still made, with limits that leave out its starting
    // angle 0.
    if (riding < range[0] || riding > range[1]) {
        engine::Log::Warn(engine::Log::Cat("rider hinge on '", child.object->name(), "' starts outside its range"));
    }
    engine::HingeJoint2DDef hinge;
    hinge.connectedBody = parent.body;
    hinge.anchor = child.Local(at);
    hinge.connectedAnchor = parent.Local(at);
    hinge.useLimits = true;
    // The joint counts from 0 at the riding pose, so the range is shifted by the riding angle.
    // With the default neck the head is at -10 and the torso at 68: riding is 78, and the range 33
    // to 123 becomes -45 to 45.
    hinge.lowerAngle = range[0] - riding;
    hinge.upperAngle = range[1] - riding;
    return child.object->AddComponent<engine::HingeJoint2D>(hinge);
}

// No limits are set, so the part can turn freely about the pin. Key points are in the bike's axes,
// so `at` serves as the frame's anchor without conversion.
engine::HingeJoint2D& PinToFrame(const Part& part, engine::Rigidbody2D& frame, Vec2 at) {
    engine::HingeJoint2DDef hinge;
    hinge.connectedBody = &frame;
    hinge.anchor = part.Local(at);
    hinge.connectedAnchor = at;
    return part.object->AddComponent<engine::HingeJoint2D>(hinge);
}

// Works as a rope: it keeps the point from going farther than `length` from its frame end and does
// nothing while it is nearer.
engine::DistanceJoint2D& Tether(const Part& part, engine::Rigidbody2D& frame, Vec2 at, Vec2 onFrame, float length) {
    engine::DistanceJoint2DDef rope;
    rope.connectedBody = &frame;
    rope.anchor = part.Local(at);
    rope.connectedAnchor = onFrame;
    rope.maxDistanceOnly = true;
    rope.distance = length;
    return part.object->AddComponent<engine::DistanceJoint2D>(rope);
}

engine::SpringJoint2D& PuppetString(const Part& part, engine::Rigidbody2D& frame, Vec2 at, Vec2 onFrame, float stretch,
                                    float frequency, float damping) {
    engine::SpringJoint2DDef spring;
    spring.connectedBody = &frame;
    spring.anchor = part.Local(at);
    spring.connectedAnchor = onFrame;
    // The rest length is shorter than the built distance by `stretch`, so the spring already pulls
    // in the riding pose: with 0.07 and an anchor 0.5 m away it rests at 0.43.
    spring.distance = (onFrame - at).Length() - stretch;
    spring.frequency = frequency;
    spring.dampingRatio = damping;
    return part.object->AddComponent<engine::SpringJoint2D>(spring);
}

// Only a position is set, so bones start unturned and nested offsets simply add up.
GameObject& Bone(GameObject& parent, const char* name, Vec2 position, int layer) {
    GameObject& bone = GameObject::Create(name, &parent.transform());
    bone.SetLayer(layer);
    bone.transform().SetLocalPosition(Vec3(position));
    return bone;
}

}  // namespace

Character& BuildCharacter(GameObject& unit, Bike& bike, int layer, const CharacterGeometry& g, const BikeGeometry& bg,
                          engine::LayerMask deadlyLayers) {
    // Must come before the first part and live until the return: components such as the crash
    // detection and the bones get their references only after they are added.
    ConstructionBatch batch;
    // The frame body must already exist, as each connection joint below attaches to it.
    engine::Rigidbody2D& frame = *bike.BikeBody;

    GameObject& root = GameObject::Create("Character", &unit.transform());
    root.SetLayer(layer);

    // Key points of the riding pose, in the bike's axes.
    const Vec2 seat = bg.seatAnchor;
    const Vec2 hip = seat + Vec2{0, g.hipAboveSeat};
    const Vec2 up = Direction(90 - g.torsoLean);
    const Vec2 shoulder = hip + up * g.torsoLength;
    const Vec2 chest = hip + up * g.chestFromHip;
    const Vec2 neckUp = Direction(90 - g.headLean);
    const Vec2 head = shoulder + neckUp * g.neckToHead;
    const Vec2 hand = bg.handlebarAnchor;
    const Vec2 foot = bg.footpegAnchor;
    // The side vectors make the elbow hang below the arm line and the knee point forward.
    const Vec2 elbow = MiddleJoint(shoulder, hand, g.upperArmLength, g.lowerArmLength, {0, -1});
    const Vec2 knee = MiddleJoint(hip, foot, g.upperLegLength, g.lowerLegLength, {1, 0});

    Part torso = Segment(root, "Torso", hip, shoulder, g.torsoWidth, g, layer);
    // Taking off 90 makes the head's local y axis, not its x axis, run up the neck, so (0,
    // headRadius) is the top of the head.
    Part headPart = MakePart(root, "Head", head, AngleOf(neckUp) - 90, layer);
    // Two circles of the same size: the first stays enabled and is the one the crash detection
    // asks about; the second has the rag doll's friction and bounce and starts disabled like the
    // boxes of the other parts.
    engine::CircleCollider2DDef headShape;
    headShape.radius = g.headRadius;
    auto& headHit = headPart.object->AddComponent<engine::CircleCollider2D>(headShape);
    engine::CircleCollider2DDef skull = headShape;
    skull.friction = g.partFriction;
    skull.bounciness = g.partBounciness;
    headPart.object->AddComponent<engine::CircleCollider2D>(skull).SetEnabled(false);
    Part upperArm = Segment(root, "UpperArm", shoulder, elbow, g.armWidth, g, layer);
    Part lowerArm = Segment(root, "LowerArm", elbow, hand, g.armWidth, g, layer);
    Part upperLeg = Segment(root, "UpperLeg", hip, knee, g.legWidth, g, layer);
    Part lowerLeg = Segment(root, "LowerLeg", knee, foot, g.legWidth, g, layer);

    auto& character = root.AddComponent<Character>();
    character.Config = CharacterConfig::Shared();
    character.Head = headPart.object;
    character.Torso = torso.object;
    character.UpperArm = upperArm.object;
    character.LowerArm = lowerArm.object;
    character.UpperLeg = upperLeg.object;
    character.LowerLeg = lowerLeg.object;
    character.HeadBody = headPart.body;
    character.TorsoBody = torso.body;
    character.UpperArmBody = upperArm.body;
    character.LowerArmBody = lowerArm.body;
    character.UpperLegBody = upperLeg.body;
    character.LowerLegBody = lowerLeg.body;
    character.headCollider = &headHit;

    GameObject& helmet = GameObject::Create("Helmet", &headPart.object->transform());
    helmet.SetLayer(layer);
    character.Helmet = &helmet;
    character.HelmetSpawnPosition = &Bone(*headPart.object, "HelmetSpawnPosition", {0, g.headRadius}, layer);
    character.CapeSpawnLocation =
        &Bone(*torso.object, "CapeSpawnLocation", {g.torsoLength * 0.4f, -g.torsoWidth * 0.5f}, layer);

    // The child comes first and the parent second. Swapping them would reverse the sign of the
    // angle that the range limits.
    character.HeadJoint = &RagdollHinge(headPart, torso, shoulder, g.neckRange);
    character.UpperArmJoint = &RagdollHinge(upperArm, torso, shoulder, g.shoulderRange);
    character.LowerArmJoint = &RagdollHinge(lowerArm, upperArm, elbow, g.elbowRange);
    character.UpperLegJoint = &RagdollHinge(upperLeg, torso, hip, g.hipRange);
    character.LowerLegJoint = &RagdollHinge(lowerLeg, upperLeg, knee, g.kneeRange);

    // Pinning the far ends of the forearm and the lower leg closes a loop from the frame through
    // each limb to the torso.
    character.ArmConnectionJoint = &PinToFrame(lowerArm, frame, hand);
    character.LegConnectionJoint = &PinToFrame(lowerLeg, frame, foot);

    // The springs pull up and away from the tethers' frame ends, so each tether hangs taut.
    const Vec2 chestAnchor = Character::kNoTilt.chestSpringAnchor;
    const Vec2 chestPull = (chestAnchor - chest).Normalized();
    // The hip tether is exactly as long as the hip's height above the seat. The chest tether's
    // frame end lies chestLength from the chest, opposite to the spring's pull, so neither has
    // slack to begin with.
    character.TorsoConnectionJointHip = &Tether(torso, frame, hip, seat, g.hipAboveSeat);
    character.TorsoConnectionJointChest = &Tether(
        torso, frame, chest, chest - chestPull * Character::kNoTilt.chestLength, Character::kNoTilt.chestLength);
    const Vec2 armLine = (hand - shoulder).Normalized();
    // Projecting the elbow on the line from shoulder to hand gives the nearest point of that line,
    // and the difference is the direction to it. This needs a bent arm: an elbow on the line has
    // no such direction.
    const Vec2 towardLine = (shoulder + armLine * Vec2::Dot(elbow - shoulder, armLine) - elbow).Normalized();
    character.UpperArmConnectionJointElbow =
        &Tether(upperArm, frame, elbow, elbow + towardLine * g.elbowTetherReach, Character::kNoTilt.elbowLength);
    // The frame end is 0.1 m below the knee and the default slack makes the rope 0.12 m long, so
    // the knee can rise 2 cm before the tether holds it.
    const Vec2 kneeTetherEnd = knee + Vec2{0, -0.1f};
    character.UpperLegtConnectionJointKnee =
        &Tether(upperLeg, frame, knee, kneeTetherEnd, (knee - kneeTetherEnd).Length() + g.kneeTetherSlack);

    character.SpringConnectionJointChest = &PuppetString(torso, frame, chest, chestAnchor, g.chestSpringStretch,
                                                         g.chestSpringFrequency, g.chestSpringDamping);
    // The still head spring mirrors the posing one about the neck, so that at the riding pose their
    // turns cancel and the head sits as built.
    const Vec2 posing = Character::kNoTilt.headSpringAnchor - head;
    // Twice the projection on the neck minus the vector itself: with the neck straight up, an
    // offset of (0.3, 1) mirrors to (-0.3, 1). The length is kept, so both springs start with the
    // same stretch.
    const Vec2 still = neckUp * (2 * Vec2::Dot(posing, neckUp)) - posing;
    // The still spring is entry 0 of the list and the posing one entry 1.
    character.SpringConnectionJointsHead.emplace_back(&PuppetString(
        headPart, frame, head, head + still, g.headSpringStretch, g.headSpringFrequency, g.headSpringDamping));
    character.SpringConnectionJointsHead.emplace_back(
        &PuppetString(headPart, frame, head, Character::kNoTilt.headSpringAnchor, g.headSpringStretch,
                      g.headSpringFrequency, g.headSpringDamping));

    auto& crash = headPart.object->AddComponent<HeadCollisonEven>();
    crash.Bike = &bike;
    crash.Character = &character;
    // The layer alone decides whether a deadly hit ends the player's ride or starts an opponent's
    // revive.
    crash.isEnemy = layer == kEnemyLayer;
    crash.CollisionLayers = deadlyLayers;
    AddTrainSensor(*headPart.object, crash, crash.isEnemy);

    // The rider model's skeleton: the bones turn with the rag doll's parts.
    GameObject& model = Bone(root, "Model", {}, layer);
    auto& bones = root.AddComponent<CharacterBones>();
    bones.character = &character;
    bones.Head = headPart.object;
    bones.Torso = torso.object;
    bones.UpperArm = upperArm.object;
    bones.LowerArm = lowerArm.object;
    bones.UpperLeg = upperLeg.object;
    bones.LowerLeg = lowerLeg.object;
    // Each offset is taken from the parent bone: hip, then shoulder - hip, then elbow - shoulder
    // add up to the elbow. The upper legs sit at zero because the torso bone is itself at the hip.
    GameObject& torsoBone = Bone(model, "TorsoBone", hip, layer);
    bones.TorsoBone = &torsoBone;
    bones.HeadBone = &Bone(torsoBone, "HeadBone", shoulder - hip, layer);
    bones.RightUpperArmBone = &Bone(torsoBone, "RightUpperArmBone", shoulder - hip, layer);
    bones.RightLowerArmBone = &Bone(*bones.RightUpperArmBone, "RightLowerArmBone", elbow - shoulder, layer);
    bones.LeftUpperArmBone = &Bone(torsoBone, "LeftUpperArmBone", shoulder - hip, layer);
    bones.LeftLowerArmBone = &Bone(*bones.LeftUpperArmBone, "LeftLowerArmBone", elbow - shoulder, layer);
    bones.RightUpperLegBone = &Bone(torsoBone, "RightUpperLegBone", {}, layer);
    bones.RightLowerLegBone = &Bone(*bones.RightUpperLegBone, "RightLowerLegBone", knee - hip, layer);
    bones.LeftUpperLegBone = &Bone(torsoBone, "LeftUpperLegBone", {}, layer);
    bones.LeftLowerLegBone = &Bone(*bones.LeftUpperLegBone, "LeftLowerLegBone", knee - hip, layer);
    return character;
}

}  // namespace game
