/*
 * Checks paths built from a list of points, both curved and linear: where they begin and end, that
 * they meet their points, and that t measures distance along the path and not the point index.
 * PointAt and TangentAt are sampled at chosen t and compared with geometry worked out by hand.
 * Repeated and missing points must still give finite results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/tween/CatmullRomPath.h"

using namespace engine;

namespace {

// A bend in every segment, out of the plane too.
const std::vector<Vec3> kCurve = {{0, 0, 0}, {3, 2, 0}, {6, -1, 1}, {9, 1, 0}};

// Finds the smallest distance by sampling steps + 1 positions, so the answer is only as fine as
// their spacing. The straight legs of kCurve add up to about 11.7, which puts 4000 steps roughly
// 0.003 apart, inside the 0.01 the caller allows.
float ClosestApproach(const CatmullRomPath& path, Vec3 point, int steps = 4000) {
    float best = 1e9f;
    for (int i = 0; i <= steps; ++i) {
        best = std::min(best, Vec3::Distance(path.PointAt(static_cast<float>(i) / steps), point));
    }
    return best;
}

TEST(CatmullRomPath, EndsExactlyAndPassesThroughEveryPoint) {
    for (PathType type : {PathType::CatmullRom, PathType::Linear}) {
        SCOPED_TRACE(type == PathType::Linear ? "linear" : "curve");
        CatmullRomPath path(kCurve, type);
        EXPECT_EQ(path.PointAt(0), kCurve.front());
        EXPECT_EQ(path.PointAt(1), kCurve.back());
        EXPECT_EQ(path.PointAt(-0.5f), kCurve.front()) << "t is clamped";
        EXPECT_EQ(path.PointAt(1.5f), kCurve.back());
        for (Vec3 p : kCurve) EXPECT_LT(ClosestApproach(path, p), 0.01f);
    }
}

TEST(CatmullRomPath, EqualStepsCoverEqualDistances) {
    CatmullRomPath path(kCurve);
    const int steps = 100;
    float expected = path.Length() / steps;
    for (int i = 0; i < steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float step = Vec3::Distance(path.PointAt(t), path.PointAt(t + 1.0f / steps));
        // The straight distance between two samples is slightly shorter than the curve between
        // them, hence a tolerance of 3 % and not equality.
        EXPECT_NEAR(step, expected, expected * 0.03f) << "at t=" << t;
    }
    // Curved, so longer than the straight segments between the same points.
    CatmullRomPath straight(kCurve, PathType::Linear);
    EXPECT_GT(path.Length(), straight.Length());
}

TEST(CatmullRomPath, StraightLineStaysStraight) {
    // The points are evenly spaced, each (2, 1, 1) after the last, so the position at t can be
    // compared with a plain Lerp between the ends.
    const std::vector<Vec3> line = {{1, 1, 0}, {3, 2, 1}, {5, 3, 2}, {7, 4, 3}};
    Vec3 start = line.front(), end = line.back();
    for (PathType type : {PathType::CatmullRom, PathType::Linear}) {
        SCOPED_TRACE(type == PathType::Linear ? "linear" : "curve");
        CatmullRomPath path(line, type);
        EXPECT_NEAR(path.Length(), Vec3::Distance(start, end), 1e-4f);
        for (float t : {0.1f, 0.25f, 0.5f, 0.8f, 0.95f}) {
            Vec3 p = path.PointAt(t);
            EXPECT_LT(Vec3::Distance(p, Vec3::Lerp(start, end, t)), 1e-3f) << "at t=" << t;
            Vec3 dir = path.TangentAt(t).Normalized();
            EXPECT_NEAR(Vec3::Dot(dir, (end - start).Normalized()), 1, 1e-4f) << "at t=" << t;
        }
    }
}

TEST(CatmullRomPath, DegeneratePointsStayFinite) {
    // No point, one point, two equal points, and a bent path with doubled points. Equal neighbours
    // make a segment of length zero, where dividing by the length would give NaN.
    const std::vector<std::vector<Vec3>> cases = {
        {},
        {{2, 3, 0}},
        {{2, 3, 0}, {2, 3, 0}},
        {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 2, 0}},
    };
    for (const auto& points : cases) {
        SCOPED_TRACE(points.size());
        CatmullRomPath path(points);
        for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
            Vec3 p = path.PointAt(t);
            Vec3 d = path.TangentAt(t);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z));
        }
        // An empty list has no last point, and back() on it would be undefined.
        if (!points.empty()) {
            EXPECT_EQ(path.PointAt(1), points.back());
        }
    }
}

TEST(CatmullRomPath, RebuiltAsLinearWalksUnevenSegmentsByLength) {
    CatmullRomPath path(kCurve);
    // Reused, as a path tween does; a short leg then a long one.
    const std::vector<Vec3> corner = {{0, 0, 0}, {1, 0, 0}, {1, 9, 0}};
    path.Rebuild(corner, PathType::Linear);
    EXPECT_NEAR(path.Length(), 10, 1e-5f);
    // The legs are 1 and 9 long, 10 in all. At t = 0.05 the path has covered 0.5, still on the
    // first leg; at t = 0.5 it has covered 5, which is the first leg and 4 up the second.
    // Splitting t by segment count would put 0.5 at the corner.
    EXPECT_LT(Vec3::Distance(path.PointAt(0.05f), {0.5f, 0, 0}), 1e-5f);
    EXPECT_LT(Vec3::Distance(path.PointAt(0.5f), {1, 4, 0}), 1e-5f);
}

}  // namespace
