#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class Character;

// Turns the skinned rider model's bones to follow the rag doll: each limb bone turns by how far
// the angle between its body part and that part's parent has moved since the start. Left and right
// bones follow the same part, the rag doll being flat.
class CharacterBones : public engine::Component {
public:
    engine::Handle<engine::GameObject> Head, Torso, UpperArm, LowerArm, UpperLeg, LowerLeg;

    // Angle between each part and its parent part at the start, degrees. The torso has no parent
    // part; its bone rides with the model root.
    float HeadMemory = 0, TorsoMemory = 0, UpperArmMemory = 0, LowerArmMemory = 0, UpperLegMemory = 0,
          LowerLegMemory = 0;

    engine::Handle<engine::GameObject> HeadBone, TorsoBone;
    engine::Handle<engine::GameObject> RightUpperArmBone, RightLowerArmBone, RightUpperLegBone, RightLowerLegBone;
    engine::Handle<engine::GameObject> LeftUpperArmBone, LeftLowerArmBone, LeftUpperLegBone, LeftLowerLegBone;

    // Each bone's local rotation at the start.
    engine::Quat HeadBoneRotation, TorsoBoneRotation;
    engine::Quat RightUpperArmBoneRotation, RightLowerArmBoneRotation, RightUpperLegBoneRotation,
        RightLowerLegBoneRotation;
    engine::Quat LeftUpperArmBoneRotation, LeftLowerArmBoneRotation, LeftUpperLegBoneRotation, LeftLowerLegBoneRotation;

    engine::Handle<Character> character;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    struct PartAngles {
        float head, torso, upperArm, lowerArm, upperLeg, lowerLeg;
    };
    PartAngles ReadParts() const;
};

}  // namespace game
