#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

struct BoxCollider2DDef : Collider2DDef {
    // Width and height in metres, before the transform's scale.
    Vec2 size{1, 1};
    // Turn of the box about its centre, degrees counter-clockwise.
    float angle = 0;
};

// A rectangle of the given size about the offset, turned by its own angle (degrees).
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(const BoxCollider2DDef& def);
    void Configure(const BoxCollider2DDef& def);

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    const char* typeName() const override { return "BoxCollider2D"; }

protected:
    void BuildShapes(ShapeSink& sink) override;

private:
    Vec2 size_ = BoxCollider2DDef{}.size;
    float angle_ = BoxCollider2DDef{}.angle;
};

}  // namespace engine
