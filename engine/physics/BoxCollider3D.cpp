/*
 * Finds the world-space box that encloses a local box by transforming its eight corners, so it
 * also holds under rotation.
 */
#include "engine/physics/BoxCollider3D.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

Collider3D::Box BoxCollider3D::worldBounds() const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Box box{{inf, inf, inf}, {-inf, -inf, -inf}};
    const Vec3 half = size_ * 0.5f;
    const Transform& t = transform();
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives +x, -y, +z.
        Vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        Vec3 w = t.TransformPoint(center() + corner);
        box.min = {std::min(box.min.x, w.x), std::min(box.min.y, w.y), std::min(box.min.z, w.z)};
        box.max = {std::max(box.max.x, w.x), std::max(box.max.y, w.y), std::max(box.max.z, w.z)};
    }
    return box;
}

}  // namespace engine
