/*
 * Ties a GameObject's transform to a Box2D body. Settings are kept in fields as well as on the
 * body, so they can be given before EnsureBody creates it. Around each step, BeforeStep carries
 * transform changes and requested moves into the body, and AfterStep takes back the velocities
 * lent for those moves and records the new pose. The transform is then written either directly or
 * by Interpolate between the last two poses. pose_ is used to tell moves made by code from poses
 * written here, so code that sets both sides must capture the pose again.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the enum.
    return b2_dynamicBody;
}

float Sanitized(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// A move travels in one step only while Box2D's caps on a step (b2_maxTranslation, b2_maxRotation)
// let it arrive, with a margin; a longer one is a jump.
constexpr float kMoveTravelLimit = 0.95f * b2_maxTranslation;  // m per step
constexpr float kMoveTurnLimit = 1.5f;                         // rad per step
// 1.5 rad is about 86 degrees, just below Box2D's cap of a quarter turn.
static_assert(kMoveTurnLimit < b2_maxRotation);

}  // namespace

// ---- lifetime ----

Rigidbody2D::Rigidbody2D(const Rigidbody2DDef& def) { Configure(def); }

void Rigidbody2D::Configure(const Rigidbody2DDef& def) {
    // Goes through the setters so that values are cleaned and a live body is updated too; without
    // a body they are only stored.
    SetBodyType(def.bodyType);
    SetUseAutoMass(def.useAutoMass);
    SetMass(def.mass);
    SetLinearDrag(def.linearDrag);
    SetAngularDrag(def.angularDrag);
    SetGravityScale(def.gravityScale);
    SetFreezeRotation(def.freezeRotation);
    SetBullet(def.isBullet);
    SetSleepingAllowed(def.sleepingAllowed);
    SetInterpolate(def.interpolate);
}

Rigidbody2D::~Rigidbody2D() {
    // Release and Detach both clear world_, so a component already let go is not released twice.
    if (world_) Release();
}

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::OnEnable() {
    EnsureBody();
    // A body just made by EnsureBody already has the right enabled state and pose, so only an
    // older, disabled one goes on.
    if (!body_ || body_->IsEnabled()) return;
    // Must come before SyncTransform, which ignores disabled bodies.
    body_->SetEnabled(true);
    // Whatever moved the object while it was away counts as a teleport.
    SyncTransform();
}

void Rigidbody2D::OnDisable() {
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { Release(); }

void Rigidbody2D::Release() {
    if (!world_) return;
    // Set first so that nothing called during the teardown can make EnsureBody create a new body.
    // The colliders are rebuilt while the old body still exists, because destroying it also
    // destroys its fixtures. world_ is cleared last, as the steps before need it.
    dying_ = true;
    ReleaseColliders();
    DestroyBody();
    world_->Remove(*this);
    world_ = nullptr;
}

void Rigidbody2D::Detach() {
    // Forgets the world and body without destroying either, so a later Release does nothing.
    world_ = nullptr;
    body_ = nullptr;
}

int Rigidbody2D::Depth() const {
    int depth = 0;
    for (const Transform* t = transform().parent(); t; t = t->parent()) ++depth;
    return depth;
}

void Rigidbody2D::EnsureBody() {
    // Can be called repeatedly: an existing body is kept, and a component being released gets
    // none.
    if (body_ || dying_) return;
    if (!world_) {
        world_ = &PhysicsWorld::Of(Engine::Current());
        world_->Add(*this);
    }
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = B2(BodyPose::PositionOf(transform()));
    def.angle = BodyPose::AngleOf(transform());
    // Velocities set before the body existed take effect here.
    def.linearVelocity = B2(initialVelocity_);
    def.angularVelocity = initialAngularVelocity_;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = bullet_;
    def.allowSleep = sleepingAllowed_;
    def.enabled = isActiveAndEnabled();
    // Box2D keeps this address, so the component must not move in memory while the body lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->b2().CreateBody(&def);
    // Recording the pose first keeps the first step from taking the starting transform for a move.
    // BodyCreated comes last, so waiting joints meet a body that has its mass and has claimed its
    // colliders.
    Teleported();
    ApplyMass();
    AdoptColliders();
    world_->BodyCreated(*this);
}

void Rigidbody2D::DestroyBody() {
    if (!body_ || !world_) return;
    // Box2D takes the body's joints with it and tells them through the destruction listener.
    b2Body* body = body_;
    // Cleared before the call, so listeners that run during the destruction see a component
    // without a body.
    body_ = nullptr;
    world_->b2().DestroyBody(body);
}

void Rigidbody2D::AdoptColliders() {
    // Colliders below that stood on their own, or on a farther body, now belong to this one.
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(false)) {
        // Colliders without a shape are skipped, and those whose FindBody names another body stay
        // where they are.
        if (c->HasShape() && c->attachedRigidbody() != this && c->FindBody() == this) c->Rebuild();
    }
}

void Rigidbody2D::ReleaseColliders() {
    if (!world_) return;
    // Gathered first, so that no rebuild runs while the world's list is being walked.
    std::vector<Collider2D*> mine;
    for (Collider2D* c : world_->colliders_) {
        if (c->attachedRigidbody() == this) mine.push_back(c);
    }
    for (Collider2D* c : mine) c->Rebuild();
}

// ---- mass ----

void Rigidbody2D::ApplyMass() {
    // Mass, centre and inertia are worked out here and put on the body as a whole. Box2D uses them
    // only for dynamic bodies, and several of its own calls overwrite them, which is why setters
    // end by calling this.
    if (!body_) return;
    ++massVersion_;
    // The colliders' own mass, centre and inertia about the body origin.
    float shapeMass = 0, shapeInertia = 0;
    b2Vec2 weighted(0, 0);
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        shapeMass += md.mass;
        weighted += md.mass * md.center;
        shapeInertia += md.I;
    }
    Vec2 natural{};
    float inertiaAboutCentre = 0;
    if (shapeMass > 0) {
        natural = V((1.0f / shapeMass) * weighted);
        // Moves the inertia from the body origin to the centre of mass: 2 kg centred 3 m away with
        // 20 about the origin leaves 20 - 2 * 9 = 2.
        inertiaAboutCentre = shapeInertia - shapeMass * Vec2::Dot(natural, natural);
    }
    const float mass = autoMass_ ? (shapeMass > 0 ? shapeMass : 1.0f) : mass_;
    if (shapeMass > 0 && inertiaAboutCentre > 0) {
        // Keeps the shapes' distribution but scales it to the chosen mass: 2 kg of shapes with
        // inertia 0.5, set to 8 kg, gives 2.
        inertia_ = inertiaAboutCentre * (mass / shapeMass);
    } else {
        inertia_ = 0.125f * mass;  // shapes without density: a disc half a metre across
    }
    const Vec2 centre = customCenterOfMass_ ? centerOfMass_ : natural;
    // Stored so that centerOfMass() reports the centre in use.
    if (!customCenterOfMass_) centerOfMass_ = natural;
    // Box2D subtracts m c^2 again; keep the difference clear of rounding for off-centre bodies.
    inertia_ = std::max(inertia_, mass * (1e-6f + 1e-5f * Vec2::Dot(centre, centre)));
    b2MassData md;
    md.mass = mass;
    md.center = B2(centre);
    // Box2D expects inertia about the body origin, so the offset part goes back on.
    md.I = inertia_ + mass * Vec2::Dot(centre, centre);
    body_->SetMassData(&md);
}

float Rigidbody2D::mass() const {
    // Box2D reports 0 kg for static and kinematic bodies, so those answer with the stored mass.
    if (autoMass_ && body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float kilograms) {
    // NaN or infinity becomes 1 kg, and zero or a negative value becomes 0.0001 kg. With automatic
    // mass on, the value is stored but does not affect the body.
    mass_ = std::max(Sanitized(kilograms, 1.0f), 1e-4f);
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    autoMass_ = value;
    ApplyMass();
}

float Rigidbody2D::inertia() const { return freezeRotation_ ? 0.0f : inertia_; }

Vec2 Rigidbody2D::centerOfMass() const { return centerOfMass_; }

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
    centerOfMass_ = local;
    customCenterOfMass_ = true;
    ApplyMass();
}

void Rigidbody2D::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    ApplyMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? V(body_->GetWorldCenter()) : GetRelativePoint(centerOfMass_);
}

// ---- settings ----

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (!body_) return;
    // A change of type makes Box2D recompute the mass from the densities, so ours is applied again
    // afterwards.
    body_->SetType(ToB2(type));
    ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = std::max(0.0f, Sanitized(drag, 0));
    if (body_) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, Sanitized(drag, 0));
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = Sanitized(scale, 1);
    if (body_) body_->SetGravityScale(gravityScale_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    // Box2D recomputes the mass from densities here; ours goes back on.
    body_->SetFixedRotation(freeze);
    ApplyMass();
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

void Rigidbody2D::SetInterpolate(bool on) {
    interpolate_ = on;
    // Restarts smoothing from the body's present pose, so that no old pair of poses is blended.
    if (body_) Teleported();
}

// ---- state ----

Vec2 Rigidbody2D::velocity() const { return body_ ? V(body_->GetLinearVelocity()) : initialVelocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body_) {
        body_->SetLinearVelocity(B2(v));
    } else {
        // Kept until EnsureBody puts it into the new body.
        initialVelocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : initialAngularVelocity_) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Degrees outside, radians inside: 180 degrees per second is stored as about 3.14.
    const float w = degreesPerSecond * kDegToRad;
    if (body_) {
        body_->SetAngularVelocity(w);
    } else {
        initialAngularVelocity_ = w;
    }
}

Vec2 Rigidbody2D::position() const { return body_ ? V(body_->GetPosition()) : BodyPose::PositionOf(transform()); }

float Rigidbody2D::rotation() const { return (body_ ? body_->GetAngle() : BodyPose::AngleOf(transform())) * kRadToDeg; }

void Rigidbody2D::SetPosition(Vec2 position) {
    if (!body_) {
        Vec3 p = transform().position();
        transform().SetPosition({position.x, position.y, p.z});
        return;
    }
    body_->SetTransform(B2(position), body_->GetAngle());
    // SetTransform does not wake a sleeping body, which would then hang where it was put.
    body_->SetAwake(true);
    pose_.Write(transform(), position, body_->GetAngle());
    // Without this the next step could take the write above for a move by code, and interpolation
    // would sweep from the old place to the new.
    Teleported();
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!body_) {
        Vec3 e = transform().eulerAngles();
        transform().SetEulerAngles({e.x, e.y, degrees});
        return;
    }
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    body_->SetAwake(true);
    pose_.Write(transform(), V(body_->GetPosition()), body_->GetAngle());
    Teleported();
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // Only noted here and carried out by the next BeforeStep. A second call before then replaces
    // the first, and a disabled body keeps the request until it is enabled.
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveRotation_ = degrees * kDegToRad;
}

void Rigidbody2D::Teleported() {
    // Needs a body; callers make sure of one first.
    pose_.Capture(transform(), *body_);
    ResetInterpolation();
}

void Rigidbody2D::ResetInterpolation() {
    previousPosition_ = currentPosition_ = V(body_->GetPosition());
    previousAngle_ = currentAngle_ = body_->GetAngle();
}

// ---- forces ----

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Without a body the force is dropped, unlike a velocity, which is kept. As a Force, 10 on a 2
    // kg body adds 0.1 m/s over a step of 0.02 s; as an impulse it adds 5 m/s at once.
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyForceToCenter(B2(force), true);
    } else {
        body_->ApplyLinearImpulseToCenter(B2(force), true);
    }
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
    if (body_) AddForce(V(body_->GetWorldVector(B2(localForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyForce(B2(force), B2(worldPoint), true);
    } else {
        body_->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyTorque(torque, true);
    } else {
        body_->ApplyAngularImpulse(torque, true);
    }
}

Vec2 Rigidbody2D::GetPoint(Vec2 worldPoint) const {
    if (body_) return V(body_->GetLocalPoint(B2(worldPoint)));
    return transform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0}).xy();
}

Vec2 Rigidbody2D::GetRelativePoint(Vec2 localPoint) const {
    if (body_) return V(body_->GetWorldPoint(B2(localPoint)));
    return transform().TransformPoint({localPoint.x, localPoint.y, 0}).xy();
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    return body_ ? V(body_->GetLinearVelocityFromWorldPoint(B2(worldPoint))) : Vec2{};
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::IsSimulated() const { return body_ && body_->IsEnabled(); }

// ---- contacts ----

namespace {

// The other fixture of each touching contact of the body.
template <typename Visit>
void ForEachTouch(const b2Body* body, Visit visit) {
    if (!body) return;
    for (const b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
        const b2Contact* c = ce->contact;
        // Box2D's list also holds pairs whose bounding boxes overlap while the shapes do not
        // touch.
        if (!c->IsTouching()) continue;
        // Either fixture of a contact may be ours, so the visitor is told which side it is. It
        // returns false to end the walk.
        const bool ownIsA = c->GetFixtureA()->GetBody() == body;
        if (!visit(*c, ownIsA)) return;
    }
}

b2AABB BoxOf(const b2Fixture* f, int32 child) {
    b2AABB box;
    // Computed from the current transform, as the boxes in Box2D's broad phase are enlarged by a
    // margin.
    f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
    return box;
}

}  // namespace

bool Rigidbody2D::IsTouchingLayers(LayerMask mask) const {
    bool found = false;
    ForEachTouch(body_, [&](const b2Contact& c, bool ownIsA) {
        const Collider2D* other = ColliderOf(ownIsA ? c.GetFixtureB() : c.GetFixtureA());
        // Overwritten at each contact, but the walk stops at the first match, so the last value is
        // the answer.
        found = other && (mask & Layers::Bit(other->layer())) != 0;
        return !found;
    });
    return found;
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const {
    bool found = false;
    ForEachTouch(body_, [&](const b2Contact& c, bool ownIsA) {
        found = ColliderOf(ownIsA ? c.GetFixtureB() : c.GetFixtureA()) == &other;
        return !found;
    });
    return found;
}

int Rigidbody2D::GetContacts(std::span<ContactPoint2D> out) const {
    size_t n = 0;
    if (out.empty()) return 0;
    ForEachTouch(body_, [&](const b2Contact& c, bool ownIsA) {
        const b2Fixture* ownFixture = ownIsA ? c.GetFixtureA() : c.GetFixtureB();
        const b2Fixture* otherFixture = ownIsA ? c.GetFixtureB() : c.GetFixtureA();
        Collider2D* own = ColliderOf(ownFixture);
        Collider2D* other = ColliderOf(otherFixture);
        // Sensor contacts have no manifold. The middle of the overlap of both bounding boxes
        // stands in for the point, with zero normal and separation: spans 0 to 2 and 1 to 4 give
        // 1.5.
        if (c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor()) {
            b2AABB a = BoxOf(ownFixture, ownIsA ? c.GetChildIndexA() : c.GetChildIndexB());
            b2AABB b = BoxOf(otherFixture, ownIsA ? c.GetChildIndexB() : c.GetChildIndexA());
            b2Vec2 lo = b2Max(a.lowerBound, b.lowerBound), hi = b2Min(a.upperBound, b.upperBound);
            if (n < out.size()) out[n++] = ContactPoint2D{V(0.5f * (lo + hi)), {}, 0, other, own};
            return n < out.size();
        }
        b2WorldManifold wm;
        c.GetWorldManifold(&wm);
        // Box2D's normal runs from fixture A to B; here it is turned to run from the other
        // collider to this body.
        const Vec2 normal = ownIsA ? -V(wm.normal) : V(wm.normal);
        for (int32 i = 0; i < c.GetManifold()->pointCount && n < out.size(); ++i) {
            out[n++] = ContactPoint2D{V(wm.points[i]), normal, wm.separations[i], other, own};
        }
        return n < out.size();
    });
    return static_cast<int>(n);
}

int Rigidbody2D::GetContacts(std::span<Collider2D*> out) const {
    size_t n = 0;
    if (out.empty()) return 0;
    ForEachTouch(body_, [&](const b2Contact& c, bool ownIsA) {
        Collider2D* other = ColliderOf(ownIsA ? c.GetFixtureB() : c.GetFixtureA());
        // Two colliders can share several contacts, since one may have many fixtures, so those
        // already listed are skipped.
        if (other && std::find(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n), other) ==
                         out.begin() + static_cast<std::ptrdiff_t>(n)) {
            out[n++] = other;
        }
        return n < out.size();
    });
    return static_cast<int>(n);
}

// ---- around the step ----

void Rigidbody2D::BeforeStep(float dt) {
    if (!body_ || !body_->IsEnabled()) return;
    // Read before anything below can replace them, because AfterStep may have to put them back.
    const b2Vec2 v = body_->GetLinearVelocity();
    const float w = body_->GetAngularVelocity();
    bool travelling = false;
    switch (pose_.FollowTransform(transform(), *body_, dt, type_ != RigidbodyType2D::Dynamic)) {
        case BodyPose::Follow::None: break;
        case BodyPose::Follow::Teleported: ResetInterpolation(); break;
        case BodyPose::Follow::Travelling: travelling = true; break;
    }
    if (hasMovePosition_ || hasMoveRotation_) {
        const b2Vec2 from = body_->GetPosition();
        const Vec2 to = hasMovePosition_ ? movePosition_ : V(from);
        // The turn is not wrapped: from 350 to 10 degrees it is -340, which is over the limit and
        // so becomes a jump.
        const float turn = (hasMoveRotation_ ? moveRotation_ : body_->GetAngle()) - body_->GetAngle();
        const bool rotationOnly = !hasMovePosition_;
        // Each request serves one step.
        hasMovePosition_ = hasMoveRotation_ = false;
        const Vec2 delta = to - V(from);
        // A static body cannot be moved by velocity, and a step of no length would divide by zero,
        // so both jump. A jump leaves the velocity alone.
        if (body_->GetType() == b2_staticBody || delta.Length() > kMoveTravelLimit ||
            std::fabs(turn) > kMoveTurnLimit || dt <= 0) {
            body_->SetTransform(B2(to), body_->GetAngle() + turn);
            body_->SetAwake(true);
        } else if (rotationOnly && body_->GetType() == b2_dynamicBody) {
            // The turn rides on the body's own motion for one step, so it still travels, falls and
            // feels this step's torques; AfterStep takes the extra spin back out.
            // Sized so that after the step's angular damping the body turns by exactly `turn`.
            moveSpin_ = turn / dt * (1.0f + dt * body_->GetAngularDamping());
            moveSpinStep_ = dt;
            // Box2D divides the spin by 1 + dt * damping before turning the body. For a turn of
            // 0.1 rad, dt 0.02 and damping 5, the extra spin is 5 * 1.1 = 5.5, which damps to 5
            // and turns 0.1.
            body_->SetAngularVelocity(w + moveSpin_);
            body_->SetAwake(true);
        } else {
            // Moving 1 m in 0.02 s takes 50 m/s for this one step. Without a requested turn the
            // spin is 0 for the step.
            body_->SetLinearVelocity(B2(delta / dt));
            body_->SetAngularVelocity(turn / dt);
            travelling = true;
        }
    }
    // If the body was disabled before AfterStep could restore it, the first saved velocity is
    // kept, not the borrowed one.
    if (travelling && !restoreVelocity_) {
        restoreVelocity_ = true;
        savedVelocity_ = V(v);
        savedAngularVelocity_ = w;
    }
    // Taken after any jump, so that smoothing starts at the new place.
    previousPosition_ = V(body_->GetPosition());
    previousAngle_ = body_->GetAngle();
}

void Rigidbody2D::AfterStep() {
    if (!body_ || !body_->IsEnabled()) return;
    if (restoreVelocity_) {
        restoreVelocity_ = false;
        // Puts back the velocity from before the move, so the borrowed speed does not carry on,
        // nor does what collisions did to it during the step.
        body_->SetLinearVelocity(B2(savedVelocity_));
        body_->SetAngularVelocity(savedAngularVelocity_);
    }
    if (moveSpin_ != 0) {
        // The step damped the extra spin along with the rest: remove what is left of it.
        const float damping = 1.0f / (1.0f + moveSpinStep_ * body_->GetAngularDamping());
        // In the example from BeforeStep, 5.5 / 1.1 = 5 is taken off, leaving the body's own spin
        // and what the step added to it.
        body_->SetAngularVelocity(body_->GetAngularVelocity() - moveSpin_ * damping);
        moveSpin_ = 0;
    }
    currentPosition_ = V(body_->GetPosition());
    currentAngle_ = body_->GetAngle();
    // Interpolated bodies get their transform from Interpolate.
    if (!interpolate_) pose_.WriteBack(transform(), *body_);
}

// While smoothingHeld_ is set, Interpolate leaves the transform alone, so a move made by code is
// not overwritten before the body has taken it on.
void Rigidbody2D::NoteCodeMove() { smoothingHeld_ = interpolate_ && body_ && pose_.TransformMoved(transform()); }

void Rigidbody2D::Interpolate(float alpha) {
    if (!interpolate_ || !body_ || !body_->IsEnabled() || smoothingHeld_) return;
    // Alpha 0 shows the previous pose and 1 the current one: from 2 m to 3 m, 0.25 gives 2.25. The
    // picture thus trails the simulation by up to one step.
    const Vec2 p = Vec2::Lerp(previousPosition_, currentPosition_, alpha);
    // A plain blend is enough, as Box2D's angles run on past a full turn without wrapping.
    const float a = previousAngle_ + (currentAngle_ - previousAngle_) * alpha;
    pose_.Write(transform(), p, a);
}

void Rigidbody2D::SyncTransform() {
    if (!body_ || !body_->IsEnabled()) return;
    // With a step time of 0 there is no time to travel in, so any change found also restarts the
    // smoothing.
    if (pose_.FollowTransform(transform(), *body_, 0, false) != BodyPose::Follow::None) ResetInterpolation();
}

}  // namespace engine
