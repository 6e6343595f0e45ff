#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

struct CircleCollider2DDef : Collider2DDef {
    // Metres, before the transform's scale.
    float radius = 0.5f;
};

// A disc; its radius scales with the larger of the transform's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(const CircleCollider2DDef& def);
    void Configure(const CircleCollider2DDef& def);

    float radius() const { return radius_; }
    void SetRadius(float radius);
    const char* typeName() const override { return "CircleCollider2D"; }

protected:
    void BuildShapes(ShapeSink& sink) override;

private:
    float radius_ = CircleCollider2DDef{}.radius;
};

}  // namespace engine
