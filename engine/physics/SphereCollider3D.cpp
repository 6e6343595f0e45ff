/*
 * Places the sphere in the world from its transform and derives the bounding box from that same
 * placement.
 */
#include "engine/physics/SphereCollider3D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider3D::WorldSphere(Vec3& centre, float& radius) const {
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    centre = t.TransformPoint(center());
    // The absolute value keeps a mirrored axis positive: scale (1, -3, 2) with radius 0.5 gives
    // 1.5.
    radius = radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Collider3D::Box SphereCollider3D::worldBounds() const {
    Vec3 c;
    float r;
    WorldSphere(c, r);
    return {c - Vec3{r, r, r}, c + Vec3{r, r, r}};
}

}  // namespace engine
