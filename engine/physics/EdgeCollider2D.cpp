/*
 * Builds a polyline collider from one two-sided edge per pair of neighbouring points, and remakes
 * it when the points are set.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D(const EdgeCollider2DDef& def) { Configure(def); }

void EdgeCollider2D::Configure(const EdgeCollider2DDef& def) {
    Collider2D::Configure(def);
    SetPoints(def.points);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void EdgeCollider2D::BuildShapes(ShapeSink& sink) {
    if (points_.size() < 2) {
        sink.Error("needs at least 2 points");
        return;
    }
    // Three points give two edges, 0 to 1 and 1 to 2.
    for (size_t i = 0; i + 1 < points_.size(); ++i) sink.Edge(points_[i] + offset(), points_[i + 1] + offset());
}

}  // namespace engine
