/*
 * Tests 3D volumes against each other and keeps their place in the physics world. Enabling a
 * collider adds it to the world, disabling takes it out, and destroying also drops the pointer.
 * Overlaps reads the box and sphere cached by UpdateBounds, so that has to run after a move and
 * before the pairs are tested.
 */
#include "engine/physics/Collider3D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool BoxesOverlap(const Collider3D::Box& a, const Collider3D::Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
           b.min.z <= a.max.z;
}

bool BoxSphereOverlap(const Collider3D::Box& box, Vec3 c, float r) {
    // The clamp gives the box's nearest point; a centre inside the box clamps to itself, at
    // distance 0.
    Vec3 closest{std::clamp(c.x, box.min.x, box.max.x), std::clamp(c.y, box.min.y, box.max.y),
                 std::clamp(c.z, box.min.z, box.max.z)};
    return (closest - c).SqrLength() <= r * r;
}

}  // namespace

Collider3D::~Collider3D() {
    if (world_) Release();
}

int Collider3D::layer() const { return gameObject().layer(); }

void Collider3D::OnEnable() {
    if (!world_) world_ = &PhysicsWorld::Of(Engine::Current());
    world_->Add(*this);
}

void Collider3D::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider3D::OnDestroy() { Release(); }

void Collider3D::Release() {
    if (!world_) return;
    world_->Remove(*this);
    world_ = nullptr;
}

// Forgets the world without calling Remove, so a later Release or the destructor does nothing.
void Collider3D::Detach() { world_ = nullptr; }

void Collider3D::WorldSphere(Vec3& centre, float& radius) const {
    centre = {};
    radius = 0;
}

void Collider3D::UpdateBounds() {
    bounds_ = worldBounds();
    if (kind_ == Kind::Sphere) WorldSphere(sphereCentre_, sphereRadius_);
}

bool Collider3D::Overlaps(const Collider3D& other) const {
    if (kind_ == Kind::Sphere && other.kind_ == Kind::Sphere) {
        // Radii 1 and 2 overlap up to a squared distance of 9, touching included.
        const float r = sphereRadius_ + other.sphereRadius_;
        return (sphereCentre_ - other.sphereCentre_).SqrLength() <= r * r;
    }
    if (kind_ == Kind::Sphere) return BoxSphereOverlap(other.bounds_, sphereCentre_, sphereRadius_);
    if (other.kind_ == Kind::Sphere) return BoxSphereOverlap(bounds_, other.sphereCentre_, other.sphereRadius_);
    return BoxesOverlap(bounds_, other.bounds_);
}

}  // namespace engine
