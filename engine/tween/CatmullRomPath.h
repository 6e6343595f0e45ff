#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through the points
};

// A path through a list of points, walked by arc length so equal steps of t cover equal distances.
// The curve is a uniform Catmull-Rom spline; the first and last points are repeated as the outer
// control points. Being uniform, it can overshoot between points that are very unevenly spaced.
// Linear paths share the same arc-length walk so a path tween handles both alike.
class CatmullRomPath {
public:
    // Arc length is measured on this many chords per curved segment.
    static constexpr int kSamplesPerSegment = 10;

    CatmullRomPath() = default;
    explicit CatmullRomPath(std::span<const Vec3> points, PathType type = PathType::CatmullRom) {
        Rebuild(points, type);
    }

    // Replaces the points, reusing the storage already held.
    void Rebuild(std::span<const Vec3> points, PathType type = PathType::CatmullRom);

    // The point a fraction t01 of the length along the path (clamped); the ends are exact.
    Vec3 PointAt(float t01) const;
    // Direction of travel at t01, not normalised; zero where the path has no length.
    Vec3 TangentAt(float t01) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

    const std::vector<Vec3>& Points() const { return points_; }
    PathType Type() const { return type_; }

private:
    struct Location {
        int segment;
        float u;  // curve parameter within the segment, 0..1
    };
    Location Locate(float t01) const;
    Vec3 Evaluate(int segment, float u) const;
    Vec3 Derivative(int segment, float u) const;
    int Samples() const { return type_ == PathType::Linear ? 1 : kSamplesPerSegment; }

    std::vector<Vec3> points_;
    std::vector<float> lengths_;  // cumulative chord length at each sample, starting at 0
    PathType type_ = PathType::CatmullRom;
};

}  // namespace engine
