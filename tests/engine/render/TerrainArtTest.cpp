/*
 * Builds terrain meshes from ground chains and checks by point sampling that the triangles fill
 * the ground and nothing else. For each case a grid of points is laid over the chain, and each
 * point is classified twice: once from the chain's own geometry, by SurfaceAt for open surfaces or
 * InsideOutline for closed loops, and once by searching the mesh with Covered. The two answers
 * must agree, so a hole and a spill both fail at a named point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"
#include "game/art/TerrainArt.h"

using engine::Vec2;

namespace {

bool Covered(const engine::Mesh& mesh, Vec2 p) {
    // Indices are read three at a time and depth is dropped, so overlapping triangles count as one
    // cover. An empty mesh covers nothing.
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        Vec2 a = mesh.vertices[mesh.indices[k]].position.xy();
        Vec2 b = mesh.vertices[mesh.indices[k + 1]].position.xy();
        Vec2 c = mesh.vertices[mesh.indices[k + 2]].position.xy();
        if (engine::shapes::PointInTriangle(p, a, b, c)) return true;
    }
    return false;
}

// Height of an open chain at x, by linear interpolation. The points must run left to right. At x =
// 12.5 between (10, 0) and (15, 3), t is 0.5 and the height 1.5; past the last point its height is
// returned.
float SurfaceAt(const std::vector<Vec2>& points, float x) {
    for (size_t i = 1; i < points.size(); ++i) {
        if (x <= points[i].x) {
            float t = (x - points[i - 1].x) / (points[i].x - points[i - 1].x);
            return points[i - 1].y + (points[i].y - points[i - 1].y) * t;
        }
    }
    return points.back().y;
}

// Even-odd rule against the outline.
bool InsideOutline(const std::vector<Vec2>& outline, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        Vec2 a = outline[i], b = outline[j];
        // The uneven comparison counts a corner shared by two edges once, and skips level edges
        // before the division by their zero height. In the L-shaped outline, (1, 5) crosses only
        // the edge at x = 3 and is inside; (5, 5) crosses none.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

struct GroundCase {
    const char* what;
    game::TerrainType terrain;
    game::GroundChain chain;
};

const GroundCase kGrounds[] = {
    {"a surface with a hill, a kink and a dip",
     game::TerrainType::Ordinary,
     {{{0, 0}, {10, 0}, {15, 3}, {17, 3.5f}, {20, 0}, {30, -2}}, false, 5, {}, true}},
    {"a steep sand ramp", game::TerrainType::Sand, {{{0, 0}, {4, 0}, {7, 4}, {8, 4}, {12, 0}}, false, 3, {}, true}},
    // An L-shaped platform: the notch is outside it.
    {"a concave snow outline",
     game::TerrainType::Snow,
     {{{0, 0}, {8, 0}, {8, 3}, {3, 3}, {3, 8}, {0, 8}}, true, 20, {}, true}},
};

TEST(TerrainArtTest, TrianglesCoverTheGroundAndNothingAboveIt) {
    engine::Engine engine;
    for (const GroundCase& c : kGrounds) {
        auto& ground = engine::GameObject::Create("Ground").AddComponent<game::LevelGround>();
        ground.terrain = c.terrain;
        ground.chains = {c.chain};
        engine::Mesh mesh = game::TerrainArt::Build(ground);
        ASSERT_GT(mesh.TriangleCount(), 0u) << c.what;

        const std::vector<Vec2>& p = c.chain.points;
        float lowest = p.front().y, left = p.front().x, right = p.front().x;
        for (Vec2 q : p) {
            lowest = std::min(lowest, q.y);
            left = std::min(left, q.x);
            right = std::max(right, q.x);
        }
        // An open chain is filled down to this level: the first case has its lowest point at -2
        // and depth 5, so its floor is at -7. For a loop it only sets how far below the outline
        // sampling starts.
        const float floorY = lowest - c.chain.depth;
        int under = 0, over = 0;
        // A grid off the outline's whole-metre corners, so no sample sits on an edge.
        for (float x = left + 0.13f; x < right; x += 0.5f) {
            for (float y = floorY - 2.13f; y < 12; y += 0.5f) {
                bool inside;
                if (c.chain.loop) {
                    inside = InsideOutline(p, {x, y});
                } else {
                    float top = SurfaceAt(p, x);
                    // Points within 5 cm of the surface or floor are skipped, since rounding could
                    // put them on either side.
                    if (std::fabs(y - top) < 0.05f || std::fabs(y - floorY) < 0.05f) continue;
                    inside = y < top && y > floorY;
                }
                (inside ? under : over)++;
                EXPECT_EQ(Covered(mesh, {x, y}), inside) << c.what << " at (" << x << ", " << y << ")";
            }
        }
        // Without these minimums a grid that missed the ground, or never left it, would pass
        // unnoticed.
        EXPECT_GT(under, 50) << c.what;
        EXPECT_GT(over, 50) << c.what;
    }
}

}  // namespace
