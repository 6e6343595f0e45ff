/*
 * Keeps a Box2D joint in step with the settings stored on a joint component. Setters store a value
 * and call MarkDirty, which queues the joint with the PhysicsWorld; the world's PreStep then runs
 * Sync, which destroys the old b2Joint and builds a new one through the subclass's Create. Awake
 * registers the joint with the world, and Release or Detach ends that tie by clearing world_.
 * While world_ is null the setters still store values but queue nothing.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

bool Usable(const Rigidbody2D* body) { return body && body->Token()->alive; }

}  // namespace

void Joint2D::Configure(const Joint2DDef& def) {
    SetConnectedBody(def.connectedBody);
    SetAnchor(def.anchor);
    if (def.connectedAnchor) {
        SetConnectedAnchor(*def.connectedAnchor);
    } else {
        SetAutoConfigureConnectedAnchor(true);
    }
    SetEnableCollision(def.enableCollision);
}

Joint2D::~Joint2D() {
    if (world_) Release();
}

void Joint2D::Awake() {
    if (!world_) {
        world_ = &PhysicsWorld::Of(Engine::Current());
        world_->Add(*this);
    }
}

void Joint2D::OnEnable() { MarkDirty(); }
void Joint2D::OnDisable() { MarkDirty(); }
void Joint2D::OnDestroy() { Release(); }

void Joint2D::Release() {
    if (!world_) return;
    // DestroyJoint needs world_ to reach Box2D, so it runs before world_ is cleared. Remove also
    // takes the joint off the dirty queue, which is why dirty_ can be reset below.
    DestroyJoint();
    world_->Remove(*this);
    world_ = nullptr;
    dirty_ = false;
}

// Drops the pointers without calling Box2D, because the b2World that owns the joint is going away
// with it.
void Joint2D::Detach() {
    world_ = nullptr;
    joint_ = nullptr;
    builtA_ = builtB_ = nullptr;
    dirty_ = false;
}

void Joint2D::MarkDirty() {
    if (dirty_ || !world_) return;
    dirty_ = true;
    world_->MarkDirty(*this);
}

float Joint2D::StepRate() const {
    const float dt = world_ ? world_->lastDt_ : 0.02f;
    return dt > 0 ? 1.0f / dt : 0.0f;
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    for (const auto& c : gameObject().components()) {
        auto* body = dynamic_cast<Rigidbody2D*>(c.get());
        if (Usable(body) && !body->dying_) return body;
    }
    return nullptr;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    // A handle to a destroyed body reads as null, so comparing pointers is not enough. After the
    // connected body dies, SetConnectedBody(nullptr) finds null equal to null, but connectedSet_
    // is still true, so the call goes on and ties the joint to the world.
    if (body == connected_.Get() && connectedSet_ == (body != nullptr)) return;
    connected_ = body;
    connectedSet_ = body != nullptr;
    needsConfigure_ = true;
    MarkDirty();
}

void Joint2D::SetAnchor(Vec2 local) {
    if (local == anchor_) return;
    anchor_ = local;
    needsConfigure_ = true;
    MarkDirty();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    // Comes before the equality test, so that passing the current value still pins the anchor.
    autoConfigure_ = false;
    if (anchor == connectedAnchor_) return;
    connectedAnchor_ = anchor;
    MarkDirty();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
    if (on == autoConfigure_) return;
    autoConfigure_ = on;
    needsConfigure_ = true;
    MarkDirty();
}

void Joint2D::SetEnableCollision(bool on) {
    if (on == collide_) return;
    collide_ = on;
    MarkDirty();
}

Vec2 Joint2D::reactionForce() const {
    if (!joint_) return {};
    b2Vec2 f = joint_->GetReactionForce(StepRate());
    return {f.x, f.y};
}

float Joint2D::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(StepRate()) : 0.0f; }

bool Joint2D::WaitsFor(const Rigidbody2D& body) const {
    return !joint_ && (connected_.Get() == &body || &body.gameObject() == &gameObject());
}

void Joint2D::DestroyJoint() {
    if (joint_ && world_) {
        b2Joint* j = joint_;
        joint_ = nullptr;
        world_->b2().DestroyJoint(j);
    }
    joint_ = nullptr;
    builtA_ = builtB_ = nullptr;
}

void Joint2D::JointGone() {
    // Box2D dropped it with one of its bodies.
    joint_ = nullptr;
    builtA_ = builtB_ = nullptr;
    MarkDirty();
}

void Joint2D::Sync() {
    // Cleared first so that a mark made during the rebuild, for instance through BodyCreated, can
    // queue the joint again.
    dirty_ = false;
    DestroyJoint();
    if (!world_ || !isActiveAndEnabled()) return;
    Rigidbody2D* own = attachedRigidbody();
    if (!own) {
        Log::Warn(Log::Cat(typeName(), " on '", name(), "' has no Rigidbody2D on its object and does nothing"));
        return;
    }
    own->EnsureBody();
    Rigidbody2D* other = nullptr;
    // The ground body sits unrotated at the origin, so a local anchor on it is also a world point.
    b2Body* bodyB = &world_->groundBody();
    if (connectedSet_) {
        other = connected_.Get();
        if (!Usable(other) || other->dying_) return;  // broken for good
        if (other == own) {
            Log::Error(Log::Cat(typeName(), " on '", name(), "' is connected to its own body"));
            return;
        }
        other->EnsureBody();
        bodyB = other->body();
    }
    if (!own->body() || !bodyB) return;
    // With this body at (2,0), the other at (5,0), neither rotated, and anchor_ (1,0), the world
    // point is (3,0) and the connected anchor becomes (-2,0).
    if (autoConfigure_ && needsConfigure_) {
        b2Vec2 local = bodyB->GetLocalPoint(own->body()->GetWorldPoint({anchor_.x, anchor_.y}));
        connectedAnchor_ = {local.x, local.y};
    }
    // Later remakes, such as after disabling and enabling, keep the measured anchor even if the
    // bodies have moved. The early returns above leave the flag set, so measuring waits until both
    // bodies exist.
    needsConfigure_ = false;
    joint_ = Create(world_->b2(), Ends{own->body(), bodyB, anchor_, connectedAnchor_, collide_});
    if (!joint_) return;
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    builtA_ = own;
    builtB_ = other;
    massA_ = own->massVersion_;
    massB_ = other ? other->massVersion_ : 0;
}

void Joint2D::CheckMass() {
    if (!joint_) return;
    const std::uint32_t a = builtA_ ? builtA_->massVersion_ : 0, b = builtB_ ? builtB_->massVersion_ : 0;
    if (a == massA_ && b == massB_) return;
    massA_ = a;
    massB_ = b;
    MassChanged();
}

b2DistanceJointDef Joint2D::DistanceDef(const Ends& ends, bool autoDistance, float& distance) {
    b2DistanceJointDef def;
    def.bodyA = ends.a;
    def.bodyB = ends.b;
    def.localAnchorA = {ends.localA.x, ends.localA.y};
    def.localAnchorB = {ends.localB.x, ends.localB.y};
    def.collideConnected = ends.collide;
    if (autoDistance) {
        // Anchors that coincide give b2_linearSlop instead of a zero length.
        distance =
            std::max(b2Distance(ends.a->GetWorldPoint(def.localAnchorA), ends.b->GetWorldPoint(def.localAnchorB)),
                     b2_linearSlop);
    }
    def.length = distance;
    return def;
}

}  // namespace engine
