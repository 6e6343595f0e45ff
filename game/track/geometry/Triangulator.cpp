/*
 * Cuts a simple polygon into triangles. Triangulate orders the corners counter-clockwise by the
 * sign of Area, then walks round them, cutting off a corner when Snip finds it convex and
 * InsideTriangle finds no other corner in its triangle. The finished index list is reversed, which
 * makes the triangles clockwise.
 */
#include "game/track/geometry/Triangulator.h"

#include <algorithm>
#include <limits>

namespace game {

using engine::Vec2;

Triangulator::Triangulator(std::span<const engine::Vec3> points) {
    m_points.reserve(points.size());
    for (const engine::Vec3& p : points) m_points.push_back(p.xy());
}

float Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float a = 0;
    for (int p = n - 1, q = 0; q < n; p = q++) {
        const Vec2 pv = m_points[static_cast<std::size_t>(p)], qv = m_points[static_cast<std::size_t>(q)];
        a += pv.x * qv.y - qv.x * pv.y;
    }
    return a * 0.5f;
}

// Needs A, B, C counter-clockwise; P is then to the left of all three sides or on them.
bool Triangulator::InsideTriangle(Vec2 A, Vec2 B, Vec2 C, Vec2 P) {
    const float aCrossBp = (C.x - B.x) * (P.y - B.y) - (C.y - B.y) * (P.x - B.x);
    const float bCrossCp = (A.x - C.x) * (P.y - C.y) - (A.y - C.y) * (P.x - C.x);
    const float cCrossAp = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
    return aCrossBp >= 0 && bCrossCp >= 0 && cCrossAp >= 0;
}

// u, v and w are positions in V, not point indices, and n is how many corners are left.
bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    auto at = [&](int i) { return m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(i)])]; };
    const Vec2 A = at(u), B = at(v), C = at(w);
    // Not a convex corner (or a flat one).
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min()) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, at(p))) return false;
    }
    return true;
}

std::vector<std::uint32_t> Triangulator::Triangulate() const {
    std::vector<std::uint32_t> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;

    std::vector<int> V(static_cast<std::size_t>(n));
    // Clip counter-clockwise whatever the outline's winding.
    const bool ccw = Area() > 0;
    for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = ccw ? i : n - 1 - i;

    int nv = n;
    int guard = 2 * nv;  // passes without a clip before the polygon is taken for not simple
    for (int v = nv - 1; nv > 2;) {
        if (guard-- <= 0) break;
        int u = v;
        if (u >= nv) u = 0;
        v = u + 1;
        if (v >= nv) v = 0;
        int w = v + 1;
        if (w >= nv) w = 0;
        if (Snip(u, v, w, nv, V)) {
            for (int i : {u, v, w}) indices.push_back(static_cast<std::uint32_t>(V[static_cast<std::size_t>(i)]));
            // v now names the corner after the removed one and may equal nv, which the wrap at the
            // top of the loop handles.
            V.erase(V.begin() + v);
            --nv;
            guard = 2 * nv;
        }
    }
    // The square (0,0), (1,0), (1,1), (0,1) is clipped as 3,0,1 and 1,2,3, and reads 3,2,1 and
    // 1,0,3 after the reversal.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

}  // namespace game
