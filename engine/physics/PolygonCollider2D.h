#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

struct PolygonCollider2DDef : Collider2DDef {
    // The outlines, points in metres in the collider's space; none until given.
    std::vector<std::vector<Vec2>> paths;
};

// One or more outlines, each a simple polygon of any length, convex or not, either winding.
// Each is split into convex pieces Box2D can take; outlines that cross themselves or have no area
// are logged and left out. Paths are separate solids (one inside another is not a hole).
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(const PolygonCollider2DDef& def);
    void Configure(const PolygonCollider2DDef& def);

    const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
    void SetPath(std::vector<Vec2> points);
    void SetPaths(std::vector<std::vector<Vec2>> paths);
    // Convex pieces of all paths, in the collider's space; empty until first built.
    const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }
    const char* typeName() const override { return "PolygonCollider2D"; }

protected:
    void BuildShapes(ShapeSink& sink) override;

private:
    std::vector<std::vector<Vec2>> paths_;
    std::vector<std::vector<Vec2>> pieces_;
    bool split_ = false;
};

}  // namespace engine
