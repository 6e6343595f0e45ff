#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Layers.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// What a body is made with; every default is here. Fill one and give it to AddComponent, or to
// Configure on a body that exists.
struct Rigidbody2DDef {
    // Dynamic bodies move under forces, kinematic ones only as code moves them, static ones never.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    // The body's mass in kilograms; the colliders' densities only spread it.
    float mass = 1;
    // The mass from the colliders' density times area instead.
    bool useAutoMass = false;
    // Linear drag in 1/s.
    float linearDrag = 0;
    // Angular drag in 1/s.
    float angularDrag = 0.05f;
    // Multiplies the world's gravity for this body; 0 floats.
    float gravityScale = 1;
    // The body does not turn (and has no inertia).
    bool freezeRotation = false;
    // Continuous collision against other moving bodies, for small fast things.
    bool isBullet = false;
    // The body may sleep when it comes to rest.
    bool sleepingAllowed = true;
    // Each frame's transform lies between the last two steps (motion smoothing).
    bool interpolate = false;
};

// A body of the 2D simulation, made from its object's world pose (x, y, z rotation) when it wakes.
// After each step it writes x, y and z rotation back to the transform. Colliders on this object and
// on children without a body of their own make its shape.
//
// Units: metres, kilograms, seconds; angles in degrees counter-clockwise, angular speeds in degrees
// per second; torques in newton metres. Settings made before the body exists are kept and applied
// when it is made; forces need the body and are dropped before.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(const Rigidbody2DDef& def);
    ~Rigidbody2D() override;

    // Every setting of the definition at once, through the setters below.
    void Configure(const Rigidbody2DDef& def);

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    // The mass is what the game sets; the colliders' densities only spread it, giving
    // the centre of mass and an inertia scaled to the mass. With auto mass it is density times area.
    float mass() const;
    void SetMass(float kilograms);
    bool useAutoMass() const { return autoMass_; }
    void SetUseAutoMass(bool value);
    // About the centre of mass, kg m^2; 0 while rotation is frozen.
    float inertia() const;

    // Local point; set it to override what the colliders give, ResetCenterOfMass to go back.
    Vec2 centerOfMass() const;
    void SetCenterOfMass(Vec2 local);
    void ResetCenterOfMass();
    Vec2 worldCenterOfMass() const;

    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies, for small fast things.
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);
    // When on, each frame's transform lies between the last two steps by the time left over;
    // the body itself keeps its true pose.
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool on);

    Vec2 velocity() const;
    void SetVelocity(Vec2 metresPerSecond);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose. Setting it teleports; MovePosition and MoveRotation travel during the next step.
    Vec2 position() const;
    void SetPosition(Vec2 position);
    float rotation() const;  // degrees, not wrapped: a body that spun twice reads 720
    void SetRotation(float degrees);
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Force in the body's own axes.
    void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vec2 GetPoint(Vec2 worldPoint) const;          // world to body-local
    Vec2 GetRelativePoint(Vec2 localPoint) const;  // body-local to world
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();
    // In the simulation now: made, and its object and this component enabled.
    bool IsSimulated() const;

    // As of the last step, trigger overlaps included.
    bool IsTouchingLayers(LayerMask mask = kAllLayers) const;
    bool IsTouching(const Collider2D& other) const;
    // Fills out with the current contact points (a trigger overlap gives one point, the middle of the
    // overlap, with no normal); returns how many were written. Never allocates.
    int GetContacts(std::span<ContactPoint2D> out) const;
    // The distinct colliders touching this body; returns how many were written.
    int GetContacts(std::span<Collider2D*> out) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;

    void EnsureBody();
    void DestroyBody();
    void ApplyMass();
    void AdoptColliders();
    void ReleaseColliders();
    // Called by the world around the step.
    void BeforeStep(float dt);
    void AfterStep();
    // Smoothing holds off this frame when code moved the transform: the next step takes the move.
    void NoteCodeMove();
    void Interpolate(float alpha);
    void SyncTransform();
    // The body was put somewhere: nothing to interpolate across, nothing moved by code.
    void Teleported();
    void ResetInterpolation();
    // Everything OnDestroy lets go of.
    void Release();
    void Detach();
    b2Body* body() const { return body_; }
    int Depth() const;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool dying_ = false;
    std::uint32_t massVersion_ = 0;

    RigidbodyType2D type_ = Rigidbody2DDef{}.bodyType;
    float mass_ = Rigidbody2DDef{}.mass;
    bool autoMass_ = Rigidbody2DDef{}.useAutoMass;
    float inertia_ = 0;
    Vec2 centerOfMass_{};
    bool customCenterOfMass_ = false;
    float linearDrag_ = Rigidbody2DDef{}.linearDrag;
    float angularDrag_ = Rigidbody2DDef{}.angularDrag;
    float gravityScale_ = Rigidbody2DDef{}.gravityScale;
    bool freezeRotation_ = Rigidbody2DDef{}.freezeRotation;
    bool bullet_ = Rigidbody2DDef{}.isBullet;
    bool sleepingAllowed_ = Rigidbody2DDef{}.sleepingAllowed;
    bool interpolate_ = Rigidbody2DDef{}.interpolate;
    bool smoothingHeld_ = false;
    Vec2 initialVelocity_{};
    float initialAngularVelocity_ = 0;  // radians per second

    BodyPose pose_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    float moveSpin_ = 0;  // rad/s added for one step by a rotation-only move of a dynamic body
    float moveSpinStep_ = 0;
    Vec2 movePosition_{};
    float moveRotation_ = 0;  // radians
    bool restoreVelocity_ = false;
    Vec2 savedVelocity_{};
    float savedAngularVelocity_ = 0;
    Vec2 previousPosition_{}, currentPosition_{};
    float previousAngle_ = 0, currentAngle_ = 0;
};

}  // namespace engine
