#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Shapes.h"

namespace {

using engine::Vec2;

std::vector<Vec2> Disc(int points) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        outline.push_back({50 * std::cos(a), 50 * std::sin(a)});
    }
    return outline;
}

// Teeth along a spine: half the corners reflex.
std::vector<Vec2> Comb(int teeth) {
    std::vector<Vec2> outline;
    for (int t = 0; t < teeth; ++t) {
        const auto x = static_cast<float>(t);
        outline.insert(outline.end(), {{x, 0}, {x, 1}, {x + 0.5f, 1}, {x + 0.5f, 0.5f}});
    }
    outline.insert(outline.end(), {{static_cast<float>(teeth), 0.5f}, {static_cast<float>(teeth), -1}, {0, -1}});
    return outline;
}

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
        EXPECT_LE(tri.size() / 3, c.outline.size() - 2) << c.what;
        const double area = engine::shapes::SignedArea2(c.outline);
        double covered = 0;
        for (std::size_t k = 0; k < tri.size(); k += 3) {
            const Vec2 a = c.outline[tri[k]], b = c.outline[tri[k + 1]], d = c.outline[tri[k + 2]];
            const double twice = Vec2::Cross(b - a, d - a);
            EXPECT_GE(twice * area, 0) << c.what << ": triangle " << k / 3 << " turns the other way";
            covered += std::fabs(twice);
        }
        EXPECT_NEAR(covered, std::fabs(area), 1e-4 * std::fabs(area)) << c.what;
    }
}

}  // namespace
