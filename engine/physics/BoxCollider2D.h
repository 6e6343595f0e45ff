#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of the given size about the offset, turned by its own angle (degrees).
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    const char* typeName() const override { return "BoxCollider2D"; }

protected:
    void BuildShapes(ShapeSink& sink) override;

private:
    Vec2 size_{1, 1};
    float angle_ = 0;
};

}  // namespace engine
