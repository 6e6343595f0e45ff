#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "game/vehicle/CharacterConfig.h"
#include "game/vehicle/RelativeTransformMemory.h"

namespace engine {
class Collider2D;
class DistanceJoint2D;
class GameObject;
class HingeJoint2D;
class Joint2D;
class Rigidbody2D;
class SpringJoint2D;
}  // namespace engine

namespace game {

class Bike;

// The rag-doll rider: six body parts on rigid bodies, hinged to each other, and held on the bike's
// frame body by seven connection joints and the head springs. Connected, the parts ride with light
// masses and no colliders; thrown off, they get heavier masses and their colliders, and only the
// hinges between them remain.
class Character : public engine::Component {
public:
    enum class Tilt : std::int32_t { None = 0, Left = 1, Right = 2 };

    // Rag-doll masses (kg) and torso drags while thrown off the bike.
    static constexpr float kRagdollHeadMass = 4;
    static constexpr float kRagdollTorsoMass = 50;
    static constexpr float kRagdollLimbMass = 5;
    static constexpr float kRagdollTorsoLinearDrag = 0.1f;   // 1/s
    static constexpr float kRagdollTorsoAngularDrag = 0.3f;  // 1/s
    static constexpr engine::Vec2 kCrashImpulse{500, 1000};  // N·s on the torso
    // After being put back on the bike, the head ignores hits this long.
    static constexpr float kHeadGraceSeconds = 0.5f;

    // Pose targets: connected anchors on the frame body (m, in the bike's axes) and lengths (m).
    struct Pose {
        engine::Vec2 chestSpringAnchor;
        float chestLength;
        float hipLength;
        float elbowLength;  // < 0: left as it is
        engine::Vec2 headSpringAnchor;
        Tilt tilt;
    };
    static constexpr Pose kTiltForward{{1.0f, 1.6f}, 0.5f, 0.25f, 0.45f, {0.406f, 1.426f}, Tilt::Right};
    static constexpr Pose kTiltBackward{{-1.1f, 1.5f}, 0.5f, 0.1f, -1, {-0.5f, 1.5f}, Tilt::Left};
    static constexpr Pose kNoTilt{{0.15f, 1.62f}, 0.054f, 0.06f, 0.16f, {0.406f, 1.426f}, Tilt::None};

    std::shared_ptr<const CharacterConfig> Config;
    engine::LayerMask DistanceToGroundLayers = engine::kAllLayers;

    engine::Handle<engine::GameObject> Head, Torso, UpperArm, LowerArm, UpperLeg, LowerLeg;
    engine::Handle<engine::GameObject> Helmet, HelmetSpawnPosition, CapeSpawnLocation;

    // Inside the rag doll.
    engine::Handle<engine::HingeJoint2D> HeadJoint, UpperArmJoint, LowerArmJoint, UpperLegJoint, LowerLegJoint;
    // On the bike; their connected body is the bike's frame body.
    engine::Handle<engine::HingeJoint2D> ArmConnectionJoint, LegConnectionJoint;
    engine::Handle<engine::DistanceJoint2D> UpperArmConnectionJointElbow, UpperLegtConnectionJointKnee,
        TorsoConnectionJointHip, TorsoConnectionJointChest;
    engine::Handle<engine::SpringJoint2D> SpringConnectionJointChest;
    std::vector<engine::Handle<engine::SpringJoint2D>> SpringConnectionJointsHead;  // the pose moves entry 1

    engine::Handle<engine::Rigidbody2D> HeadBody, TorsoBody, UpperArmBody, LowerArmBody, UpperLegBody, LowerLegBody;
    // Detects head hits; on only while riding.
    engine::Handle<engine::Collider2D> headCollider;

    std::unordered_map<const engine::GameObject*, RelativeTransformMemory> memoryOfBodyparts;
    Tilt currentTilt = Tilt::None;
    // Riding values, remembered on creation.
    float HeadBodyMass = -1, TorsoBodyMass = -1, UpperArmBodyMass = -1, LowerArmBodyMass = -1, UpperLegBodyMass = -1,
          LowerLegBodyMass = -1;
    float TorsoLinearDrag = -1, TorsoAngularDrag = -1;
    bool paused = false;
    float tiltAnimDivisor = 5;  // each pose step covers 1/divisor of the remaining way

    bool IsConnectedToBike() const;
    void DisconnectFromBike(Bike& bike, bool addImpulse);
    void ConnectToBike(Bike& bike);
    void AddImpulse(engine::Vec2 impulse);
    void jihuo();

    void TiltForward() { StepTowards(kTiltForward); }
    void TiltBackward() { StepTowards(kTiltBackward); }
    void StopTilt() { StepTowards(kNoTilt); }

    void SetPaused(bool value) { paused = value; }
    bool ReactToInput() const { return !paused; }
    float Velocity() const;
    engine::Vec2 VelocityVector() const;
    engine::Vec3 GetPositionInWorld() const;

    // The colliders of the six body parts (not the head-hit collider).
    std::vector<engine::Collider2D*> BodyPartColliders() const;

protected:
    void Awake() override;

private:
    void StepTowards(const Pose& pose);
    std::vector<engine::Joint2D*> ConnectionJoints() const;
    void SetBodyPartCollidersEnabled(bool on);
};

}  // namespace game
