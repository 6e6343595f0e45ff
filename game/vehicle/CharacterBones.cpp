/*
 * Makes a visible skeleton follow the rag doll by copying the bend at each joint rather than
 * positions. Start records the bend between neighbouring parts and the local rotation of the
 * bones; each FixedUpdate measures the bends again and turns the bones from their recorded
 * rotation by the difference. The pose at Start therefore counts as zero, and parts and bones must
 * match each other at that moment.
 */
#include "game/vehicle/CharacterBones.h"

#include "engine/core/GameObject.h"
#include "game/vehicle/Character.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Quat;

// A part's own turn, degrees; 0 if it is missing.
float PartAngle(const Handle<GameObject>& part) { return part ? part->transform().localEulerAngles().z : 0; }

// Shortest signed angle from the parent part to the child part, degrees; 0 if either is missing.
float PairAngle(const Handle<GameObject>& parent, float parentAngle, const Handle<GameObject>& child,
                float childAngle) {
    if (!parent || !child) return 0;
    // Goes the short way round: a parent at 350 and a child at 10 give 20 degrees.
    return engine::mathf::DeltaAngle(parentAngle, childAngle);
}

Quat LocalRotationOf(const Handle<GameObject>& bone) { return bone ? bone->transform().localRotation() : Quat{}; }

// The left and right bones of a limb take the same turn.
void Turn(const Handle<GameObject>& right, Quat rightRest, const Handle<GameObject>& left, Quat leftRest,
          float degrees) {
    if (!right && !left) return;
    // Both sides share one turn because the rag doll has a single arm and a single leg.
    const Quat turn = Quat::AngleAxis(degrees, engine::Vec3::Forward());
    // Applied to the recorded rotation and not to the current one, so errors do not build up from
    // step to step and the bone returns exactly when the bend does.
    if (right) right->transform().SetLocalRotation(rightRest * turn);
    if (left) left->transform().SetLocalRotation(leftRest * turn);
}

}  // namespace

// Each part's angle is read once a step: the torso and the upper limbs are parents of two pairs.
CharacterBones::PartAngles CharacterBones::ReadParts() const {
    // These are local angles compared directly with each other, which gives the true bend only
    // while the parts hang under a common parent.
    return {PartAngle(Head),     PartAngle(Torso),    PartAngle(UpperArm),
            PartAngle(LowerArm), PartAngle(UpperLeg), PartAngle(LowerLeg)};
}

void CharacterBones::Start() {
    const PartAngles a = ReadParts();
    // The pairs and their order must stay the same as in FixedUpdate, or the subtraction there
    // compares different joints.
    HeadMemory = PairAngle(Torso, a.torso, Head, a.head);
    UpperArmMemory = PairAngle(Torso, a.torso, UpperArm, a.upperArm);
    LowerArmMemory = PairAngle(UpperArm, a.upperArm, LowerArm, a.lowerArm);
    UpperLegMemory = PairAngle(Torso, a.torso, UpperLeg, a.upperLeg);
    LowerLegMemory = PairAngle(UpperLeg, a.upperLeg, LowerLeg, a.lowerLeg);

    HeadBoneRotation = LocalRotationOf(HeadBone);
    TorsoBoneRotation = LocalRotationOf(TorsoBone);
    RightUpperArmBoneRotation = LocalRotationOf(RightUpperArmBone);
    RightLowerArmBoneRotation = LocalRotationOf(RightLowerArmBone);
    RightUpperLegBoneRotation = LocalRotationOf(RightUpperLegBone);
    RightLowerLegBoneRotation = LocalRotationOf(RightLowerLegBone);
    LeftUpperArmBoneRotation = LocalRotationOf(LeftUpperArmBone);
    LeftLowerArmBoneRotation = LocalRotationOf(LeftLowerArmBone);
    LeftUpperLegBoneRotation = LocalRotationOf(LeftUpperLegBone);
    LeftLowerLegBoneRotation = LocalRotationOf(LeftLowerLegBone);
}

void CharacterBones::FixedUpdate() {
    const PartAngles a = ReadParts();
    // A rest bend of 5 degrees and a bend of 20 now turn the bone by 15. The difference may exceed
    // 180, such as -170 less 170 giving -340, but as a rotation that equals 20.
    const float head = PairAngle(Torso, a.torso, Head, a.head) - HeadMemory;
    const float upperArm = PairAngle(Torso, a.torso, UpperArm, a.upperArm) - UpperArmMemory;
    const float lowerArm = PairAngle(UpperArm, a.upperArm, LowerArm, a.lowerArm) - LowerArmMemory;
    const float upperLeg = PairAngle(Torso, a.torso, UpperLeg, a.upperLeg) - UpperLegMemory;
    const float lowerLeg = PairAngle(UpperLeg, a.upperLeg, LowerLeg, a.lowerLeg) - LowerLegMemory;

    if (HeadBone)
        HeadBone->transform().SetLocalRotation(HeadBoneRotation * Quat::AngleAxis(head, engine::Vec3::Forward()));
    // A limb part missing from the rag doll measures 0 both at Start and here, so its bones simply
    // keep their recorded rotation.
    Turn(RightUpperArmBone, RightUpperArmBoneRotation, LeftUpperArmBone, LeftUpperArmBoneRotation, upperArm);
    Turn(RightLowerArmBone, RightLowerArmBoneRotation, LeftLowerArmBone, LeftLowerArmBoneRotation, lowerArm);
    Turn(RightUpperLegBone, RightUpperLegBoneRotation, LeftUpperLegBone, LeftUpperLegBoneRotation, upperLeg);
    Turn(RightLowerLegBone, RightLowerLegBoneRotation, LeftLowerLegBone, LeftLowerLegBoneRotation, lowerLeg);
}

}  // namespace game
