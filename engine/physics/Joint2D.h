#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class b2Body;
class b2Joint;
class b2World;
struct b2DistanceJointDef;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// What every joint is made with; every default is here. Each kind's definition adds its own.
struct Joint2DDef {
    // The other body; none ties this one to the world.
    Rigidbody2D* connectedBody = nullptr;
    // On this body, in its local space, metres.
    Vec2 anchor{};
    // On the connected body in its local space (a world point without one), metres. Empty: where
    // the anchor is when the joint is first made.
    std::optional<Vec2> connectedAnchor;
    // The two bodies still collide with each other.
    bool enableCollision = false;
};

// A constraint between the Rigidbody2D on this object and a connected body, or the world when
// there is none. Box2D joints have fixed anchors and no enabled flag, so the joint keeps its own
// settings and is remade from them at the next step after anything that needs it changed (anchors,
// connected body, enabling); settings Box2D can change in place apply at once. A joint whose
// connected body is destroyed goes, and stays gone until it is connected anew.
class Joint2D : public Component {
public:
    ~Joint2D() override;

    // The shared settings of the definition at once, through the setters below.
    void Configure(const Joint2DDef& def);

    Rigidbody2D* connectedBody() const { return connected_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // On this body, in its local space.
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 local);
    // On the connected body, in its local space; a world point when connected to the world.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    // Setting it turns auto configuration off.
    void SetConnectedAnchor(Vec2 anchor);
    // When on, the connected anchor is put where the anchor is when the joint is first made (and
    // whenever the anchor or connected body changes).
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    // Whether the two bodies still collide with each other.
    bool enableCollision() const { return collide_; }
    void SetEnableCollision(bool on);

    Rigidbody2D* attachedRigidbody() const;
    // A Box2D joint exists now.
    bool IsBuilt() const { return joint_ != nullptr; }
    // Its connected body was destroyed.
    bool IsBroken() const { return connectedSet_ && !connected_; }
    // What the joint did in the last step: newtons and newton metres.
    Vec2 reactionForce() const;
    float reactionTorque() const;

    virtual const char* typeName() const = 0;

protected:
    struct Ends {
        b2Body* a;
        b2Body* b;
        Vec2 localA;
        Vec2 localB;
        bool collide;
    };
    // Makes the Box2D joint for these ends from the kind's own settings.
    virtual b2Joint* Create(b2World& world, const Ends& ends) = 0;
    // The definition shared by distance and spring joints: the ends and, when the distance is
    // automatic, the distance measured between the anchors now (written back to `distance`).
    static b2DistanceJointDef DistanceDef(const Ends& ends, bool autoDistance, float& distance);
    // The bodies' masses changed: springs recompute their stiffness.
    virtual void MassChanged() {}
    b2Joint* joint() const { return joint_; }
    void MarkDirty();
    float StepRate() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    void Sync();
    void DestroyJoint();
    void JointGone();
    void CheckMass();
    bool WaitsFor(const Rigidbody2D& body) const;
    void Release();
    void Detach();

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool dirty_ = false;
    Handle<Rigidbody2D> connected_;
    bool connectedSet_ = false;
    Vec2 anchor_ = Joint2DDef{}.anchor;
    Vec2 connectedAnchor_{};
    bool autoConfigure_ = !Joint2DDef{}.connectedAnchor;
    bool needsConfigure_ = true;
    bool collide_ = Joint2DDef{}.enableCollision;
    Rigidbody2D* builtA_ = nullptr;
    Rigidbody2D* builtB_ = nullptr;
    std::uint32_t massA_ = 0, massB_ = 0;
};

}  // namespace engine
