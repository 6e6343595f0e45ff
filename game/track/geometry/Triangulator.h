#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// Triangles of a simple polygon by ear clipping, as indices into its points. A polygon that
// crosses itself stops the clipping early with the triangles found so far.
class Triangulator {
public:
    explicit Triangulator(std::span<const engine::Vec3> points);  // x and y are taken
    explicit Triangulator(std::vector<engine::Vec2> points) : m_points(std::move(points)) {}

    std::vector<std::uint32_t> Triangulate() const;
    // Positive for a counter-clockwise outline.
    float Area() const;
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    // Points on an edge count as inside.
    static bool InsideTriangle(engine::Vec2 A, engine::Vec2 B, engine::Vec2 C, engine::Vec2 P);

    std::vector<engine::Vec2> m_points;
};

}  // namespace game
