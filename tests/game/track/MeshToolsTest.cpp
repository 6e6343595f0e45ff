/*
 * Checks the geometry tools that turn meshes into collider outlines and outlines back into
 * triangles, first on bare point lists, then through the AdjustColliderOrMesh component on a game
 * object. Expected outlines are compared point by point, so they fix the starting corner and the
 * direction as well as the shape. Triangulations are mostly judged by triangle count and covered
 * area, which leaves the order of clipping free. The last test chains the component's commands,
 * each step working on what the one before left in the collider or the mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/geometry/AdjustColliderOrMesh.h"
#include "game/track/geometry/MeshToColloderPaths.h"
#include "game/track/geometry/Triangulator.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using engine::Vec2;
using Paths = std::vector<std::vector<Vec2>>;

// Builds a flat mesh at z 0, with three indices into the points for each triangle. The indices are
// not checked here, which lets a case name a vertex that does not exist.
engine::Mesh MakeMesh(std::initializer_list<Vec2> points, std::initializer_list<std::uint32_t> triangles) {
    engine::Mesh mesh;
    for (Vec2 p : points) mesh.AddVertex({p.x, p.y, 0}, engine::Color::Bytes(90, 160, 70));
    mesh.indices = triangles;
    return mesh;
}

// The area the triangles cover, each counted positive.
float CoveredArea(const std::vector<Vec2>& points, const std::vector<std::uint32_t>& tri) {
    // Each triangle adds half the size of its cross product, whatever its winding. Overlaps count
    // twice and spills outside the outline count too, so together with the triangle count the sum
    // shows whether the outline is covered exactly.
    float sum = 0;
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        Vec2 a = points[tri[i]], b = points[tri[i + 1]], c = points[tri[i + 2]];
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return sum;
}

// The paths are the exact expected result, including which point each starts with and the order of
// the paths.
struct OutlineCase {
    const char* what;
    engine::Mesh mesh;
    Paths paths;
};

TEST(MeshToolsTest, OutlinesOfAMeshBecomeColliderPaths) {
    // An edge used by two triangles is inside and one used once is outline. In the square, the
    // edge from 0 to 2 belongs to both triangles and drops out, which leaves the four sides.
    const OutlineCase cases[] = {
        {"a square of two triangles: the shared diagonal is inside",
         MakeMesh({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}),
         {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}},
        {"a ring: one path round the outside and one round the hole",
         MakeMesh({{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}},
                  {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7}),
         {{{0, 3}, {0, 0}, {3, 0}, {3, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}},
        // The chain starts with the first outline edge and grows at both ends.
        {"a point in the middle of a straight side is dropped",
         MakeMesh({{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {0, 1, 3, 1, 2, 3}),
         {{{2, 0}, {1, 1}, {0, 0}}}},
        {"a triangle naming a vertex the mesh lacks is left out",
         MakeMesh({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3, 2, 3, 9}),
         {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}},
        {"a corner stored twice with a rounding difference still joins",
         MakeMesh({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1.000001f, 1}, {0, 0}}, {0, 1, 2, 5, 4, 3}),
         {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}},
    };
    for (const OutlineCase& c : cases) {
        auto paths = MeshToColloderPaths::CreatePolygon2DColliderPoints(&c.mesh);
        ASSERT_TRUE(paths) << c.what;
        EXPECT_EQ(*paths, c.paths) << c.what;
    }
    // No mesh gives no result at all, which callers can tell from a list of paths.
    EXPECT_FALSE(MeshToColloderPaths::CreatePolygon2DColliderPoints(nullptr));
}

TEST(MeshToolsTest, TheFirstPointOfAPathStaysEvenOnAStraightSide) {
    // (1, 0) lies on the straight side from (0, 0) to (2, 0) but comes first, so it is kept.
    const std::vector<Vec2> path = {{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    EXPECT_EQ(MeshToColloderPaths::RemoveUnusedCoords(path),
              (std::vector<Vec2>{{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}));
    // The same point in second place is dropped, since its neighbours (0, 0) and (2, 0) are in
    // line with it.
    const std::vector<Vec2> middle = {{0, 0}, {1, 0}, {2, 0}, {2, 2}};
    EXPECT_EQ(MeshToColloderPaths::RemoveUnusedCoords(middle), (std::vector<Vec2>{{0, 0}, {2, 0}, {2, 2}}));
}

TEST(MeshToolsTest, AnEdgeEqualsItsReverse) {
    using Edge = MeshToColloderPaths::Edge2D;
    const Edge e({0, 0}, {1, 2});
    EXPECT_EQ(e, Edge({1, 2}, {0, 0}));
    // Equal edges must hash alike, or a hashed lookup would miss an edge that the neighbouring
    // triangle stores the other way round.
    EXPECT_EQ(e.Hash(), Edge({1, 2}, {0, 0}).Hash());
    // A difference of 0.001 makes another edge, while the corner stored as 1.000001 in the outline
    // cases still joins.
    EXPECT_FALSE(e == Edge({0, 0}, {1, 2.001f}));
}

struct TriangulateCase {
    const char* what;
    std::vector<Vec2> points;
    std::size_t triangles;
    float area;
};

TEST(MeshToolsTest, EarClippingCoversTheOutlineExactly) {
    // The one case that fixes the exact indices: the outline runs counter-clockwise and both
    // triangles come out clockwise.
    EXPECT_EQ(Triangulator(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}).Triangulate(),
              (std::vector<std::uint32_t>{3, 2, 1, 1, 0, 3}));
    // A simple outline of n points gives n - 2 triangles: 6 give 4 and 12 give 10. The L is a 2 by
    // 2 square less 1, so 3; the comb is 5 by 3 less two notches of 1 by 2, so 11.
    const TriangulateCase cases[] = {
        // An L: the notch must stay empty.
        {"a concave outline", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
        {"the same clockwise", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 4, 3},
        {"a comb with deep notches",
         {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         10,
         11},
        {"two points", {{0, 0}, {1, 0}}, 0, 0},
    };
    for (const TriangulateCase& c : cases) {
        const std::vector<std::uint32_t> tri = Triangulator(c.points).Triangulate();
        EXPECT_EQ(tri.size(), c.triangles * 3) << c.what;
        EXPECT_FLOAT_EQ(CoveredArea(c.points, tri), c.area) << c.what;
    }
    // A bow tie crosses itself: the clipping gives up rather than looping.
    const std::vector<Vec2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    // Four points clipped to the end would give two triangles, which is 6 indices.
    EXPECT_LT(Triangulator(bowTie).Triangulate().size(), 6u);
}

class AdjustColliderOrMeshTest : public support::EngineFixture {
protected:
};

TEST_F(AdjustColliderOrMeshTest, MassFollowsTheMeshArea) {
    struct Case {
        const char* what;
        engine::Mesh mesh;
        bool useMass;
        float mass;
    };
    // The first mesh is a 2 by 3 rectangle, two triangles of 3 each, so its mass is 6 times the
    // coefficient 2.5, or 15.
    const Case cases[] = {
        // The second triangle is wound the other way; its area counts positive all the same.
        {"two triangles of either winding", MakeMesh({{0, 0}, {2, 0}, {2, 3}, {0, 3}}, {0, 1, 2, 0, 3, 2}), true,
         6 * 2.5f},
        {"mass switched off", MakeMesh({{0, 0}, {2, 0}, {2, 3}}, {0, 1, 2}), false, 1},
    };
    for (const Case& c : cases) {
        auto& piece = engine::GameObject::Create("piece");
        auto& body = piece.AddComponent<engine::Rigidbody2D>();
        piece.AddComponent<engine::MeshRenderer>().mesh = std::make_shared<engine::Mesh>(c.mesh);
        auto& adjust = piece.AddComponent<AdjustColliderOrMesh>();
        adjust.useMass = c.useMass;
        adjust.massCoefficient = 2.5f;
        // A known mass to start from: with useMass off it must still be 1 after the call.
        body.SetMass(1);
        adjust.RecaculateMass();
        EXPECT_FLOAT_EQ(body.mass(), c.mass) << c.what;
        engine::GameObject::DestroyImmediate(&piece);
    }
}

TEST_F(AdjustColliderOrMeshTest, MeshAndColliderAreMadeFromEachOther) {
    auto& piece = engine::GameObject::Create("piece");
    auto& polygon = piece.AddComponent<engine::PolygonCollider2D>();
    auto& renderer = piece.AddComponent<engine::MeshRenderer>();
    auto& adjust = piece.AddComponent<AdjustColliderOrMesh>();

    // A ring mesh gives the collider both its boundaries.
    renderer.mesh = std::make_shared<engine::Mesh>(
        MakeMesh({{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}},
                 {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7}));
    adjust.ApplyPathToCollider();
    EXPECT_EQ(polygon.paths().size(), 2u);

    // A concave collider outline becomes a mesh covering exactly it.
    const std::vector<Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The single outline takes the place of the ring's two paths, so the mesh made next has no
    // trace of the ring.
    polygon.SetPath(ell);
    adjust.ApplyColliderToMesh();
    ASSERT_TRUE(renderer.mesh);
    EXPECT_EQ(renderer.mesh->vertices.size(), ell.size());
    // The indices are applied to the outline's own points, so this also needs the mesh to keep its
    // vertices in outline order.
    EXPECT_FLOAT_EQ(CoveredArea(ell, renderer.mesh->indices), 3);

    // And the mesh's vertices go back into the collider as one path.
    adjust.ApplyMeshToCollider();
    EXPECT_EQ(polygon.paths(), Paths{ell});

    // No mesh: the outline command leaves the collider as it was.
    renderer.mesh = nullptr;
    adjust.ApplyPathToCollider();
    EXPECT_EQ(polygon.paths(), Paths{ell});
}

}  // namespace
}  // namespace game
