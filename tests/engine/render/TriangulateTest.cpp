/*
 * Triangulates large and awkward outlines and checks the result by arithmetic alone: index count,
 * turning direction and total area. The combs and the L are concave, the reversed comb runs the
 * other way round, and the L has a corner in the middle of a straight side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Shapes.h"
#include "tests/support/TestOutlines.h"

namespace {

using engine::Vec2;

using support::Comb;
using support::Disc;

// The triangles of a simple outline tile it: each turns the outline's way and together they cover
// its area once, as many as a level's longest outline has corners.
TEST(TriangulateTest, LongOutlinesAreTiledExactlyOnce) {
    std::vector<Vec2> clockwiseComb = Comb(40);
    std::reverse(clockwiseComb.begin(), clockwiseComb.end());
    const struct {
        const char* what;
        std::vector<Vec2> outline;
    } cases[] = {
        {"a disc of 10,000 corners", Disc(10'000)},
        {"a comb of 10,000 corners", Comb(2'500)},
        {"a clockwise comb", clockwiseComb},
        {"an L with a flat corner", {{0, 0}, {4, 0}, {8, 0}, {8, 3}, {3, 3}, {3, 8}, {0, 8}}},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint32_t> tri = engine::shapes::Triangulate(c.outline);
        ASSERT_EQ(tri.size() % 3, 0u) << c.what;
        // A simple outline of n corners needs at most n - 2 triangles; fewer are allowed because a
        // flat corner may be dropped.
        EXPECT_LE(tri.size() / 3, c.outline.size() - 2) << c.what;
        const double area = engine::shapes::SignedArea2(c.outline);
        double covered = 0;
        for (std::size_t k = 0; k < tri.size(); k += 3) {
            const Vec2 a = c.outline[tri[k]], b = c.outline[tri[k + 1]], d = c.outline[tri[k + 2]];
            // Twice the triangle's signed area, the same doubled measure as the outline's, so the
            // sums compare without halving. A zero-area triangle passes the sign check.
            const double twice = Vec2::Cross(b - a, d - a);
            EXPECT_GE(twice * area, 0) << c.what << ": triangle " << k / 3 << " turns the other way";
            covered += std::fabs(twice);
        }
        EXPECT_NEAR(covered, std::fabs(area), 1e-4 * std::fabs(area)) << c.what;
    }
}

}  // namespace
