#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A disc; its radius scales with the larger of the transform's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    const char* typeName() const override { return "CircleCollider2D"; }

protected:
    void BuildShapes(ShapeSink& sink) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
