#include "game/vehicle/CharacterBones.h"

#include "engine/core/GameObject.h"
#include "game/vehicle/Character.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Quat;

// Shortest signed angle from the parent part to the child part, degrees; 0 if either is missing.
float PairAngle(const Handle<GameObject>& parent, const Handle<GameObject>& child) {
    if (!parent || !child) return 0;
    return engine::mathf::DeltaAngle(parent->transform().localEulerAngles().z, child->transform().localEulerAngles().z);
}

Quat LocalRotationOf(const Handle<GameObject>& bone) { return bone ? bone->transform().localRotation() : Quat{}; }

void Turn(const Handle<GameObject>& bone, Quat rest, float degrees) {
    if (!bone) return;
    bone->transform().SetLocalRotation(rest * Quat::AngleAxis(degrees, engine::Vec3::Forward()));
}

}  // namespace

void CharacterBones::Start() {
    HeadMemory = PairAngle(Torso, Head);
    UpperArmMemory = PairAngle(Torso, UpperArm);
    LowerArmMemory = PairAngle(UpperArm, LowerArm);
    UpperLegMemory = PairAngle(Torso, UpperLeg);
    LowerLegMemory = PairAngle(UpperLeg, LowerLeg);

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
    float head = PairAngle(Torso, Head) - HeadMemory;
    float upperArm = PairAngle(Torso, UpperArm) - UpperArmMemory;
    float lowerArm = PairAngle(UpperArm, LowerArm) - LowerArmMemory;
    float upperLeg = PairAngle(Torso, UpperLeg) - UpperLegMemory;
    float lowerLeg = PairAngle(UpperLeg, LowerLeg) - LowerLegMemory;

    Turn(HeadBone, HeadBoneRotation, head);
    Turn(RightUpperArmBone, RightUpperArmBoneRotation, upperArm);
    Turn(LeftUpperArmBone, LeftUpperArmBoneRotation, upperArm);
    Turn(RightLowerArmBone, RightLowerArmBoneRotation, lowerArm);
    Turn(LeftLowerArmBone, LeftLowerArmBoneRotation, lowerArm);
    Turn(RightUpperLegBone, RightUpperLegBoneRotation, upperLeg);
    Turn(LeftUpperLegBone, LeftUpperLegBoneRotation, upperLeg);
    Turn(RightLowerLegBone, RightLowerLegBoneRotation, lowerLeg);
    Turn(LeftLowerLegBone, LeftLowerLegBoneRotation, lowerLeg);
}

}  // namespace game
