#pragma once

#include "engine/physics/Collider3D.h"

namespace engine {

// A box of the given local size about the centre.
class BoxCollider3D : public Collider3D {
public:
    BoxCollider3D() : Collider3D(Kind::Box) {}
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size) { size_ = size; }
    Box worldBounds() const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
