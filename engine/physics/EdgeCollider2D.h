#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A polyline of two-sided segments (things collide from either side); the offset moves it.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    const char* typeName() const override { return "EdgeCollider2D"; }

protected:
    void BuildShapes(ShapeSink& sink) override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
