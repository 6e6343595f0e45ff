#pragma once

#include "engine/physics/Collider3D.h"

namespace engine {

// A ball about the centre; its radius scales with the largest axis of the transform's scale.
class SphereCollider3D : public Collider3D {
public:
    SphereCollider3D() : Collider3D(Kind::Sphere) {}
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    Box worldBounds() const override;

protected:
    void WorldSphere(Vec3& centre, float& radius) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
