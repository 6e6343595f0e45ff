#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

struct EdgeCollider2DDef : Collider2DDef {
    // The polyline's points in metres, in the collider's space; at least two.
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
};

// A polyline of two-sided segments (things collide from either side); the offset moves it.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(const EdgeCollider2DDef& def);
    void Configure(const EdgeCollider2DDef& def);

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    const char* typeName() const override { return "EdgeCollider2D"; }

protected:
    void BuildShapes(ShapeSink& sink) override;

private:
    std::vector<Vec2> points_ = EdgeCollider2DDef{}.points;
};

}  // namespace engine
