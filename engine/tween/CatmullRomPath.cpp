/*
 * Turns a list of points into a path that can be walked at an even speed. Rebuild samples the path
 * and records the running chord length; Locate turns a fraction of the total back into a segment
 * and parameter, which PointAt and TangentAt then evaluate. The table holds only for the points
 * and type it was sampled with, so Rebuild sets both first.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

void CatmullRomPath::Rebuild(std::span<const Vec3> points, PathType type) {
    type_ = type;
    points_.assign(points.begin(), points.end());
    // Left empty below two points, so Length is 0 and PointAt and TangentAt return before Locate,
    // which needs a chord.
    lengths_.clear();
    if (points_.size() < 2) return;

    int segments = static_cast<int>(points_.size()) - 1;
    int samples = Samples();
    lengths_.reserve(static_cast<std::size_t>(segments) * static_cast<std::size_t>(samples) + 1);
    lengths_.push_back(0);
    Vec3 previous = points_.front();
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= samples; ++i) {
            Vec3 p = Evaluate(s, static_cast<float>(i) / static_cast<float>(samples));
            lengths_.push_back(lengths_.back() + Vec3::Distance(previous, p));
            previous = p;
        }
    }
}

CatmullRomPath::Location CatmullRomPath::Locate(float t01) const {
    int samples = Samples();
    int last = static_cast<int>(lengths_.size()) - 1;
    float target = std::clamp(t01, 0.0f, 1.0f) * Length();
    // First sample beyond the target; the chord before it holds the point.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
    // With lengths 0, 2, 5 and target 3 the search stops at index 2, so k is 1 and f is 1/3. At
    // full length it returns the end, and the clamp picks the last chord.
    int k = std::clamp(static_cast<int>(it - lengths_.begin()) - 1, 0, last - 1);
    float chord = lengths_[k + 1] - lengths_[k];
    float f = chord > 0 ? std::clamp((target - lengths_[k]) / chord, 0.0f, 1.0f) : 0.0f;
    int segment = k / samples;
    float du = 1.0f / static_cast<float>(samples);
    float u0 = static_cast<float>(k % samples) * du;
    if (type_ == PathType::CatmullRom && chord > 0) {
        // The curve's speed changes inside a chord; a cubic in f whose end slopes follow the speed
        // there keeps the walk even without finer sampling.
        float slope0 = chord / (std::max(Derivative(segment, u0).Length(), 1e-6f) * du);
        float slope1 = chord / (std::max(Derivative(segment, u0 + du).Length(), 1e-6f) * du);
        slope0 = std::min(slope0, 3.0f);  // at most 3 keeps the cubic monotonic
        slope1 = std::min(slope1, 3.0f);
        float f2 = f * f;
        float f3 = f2 * f;
        // Cubic Hermite from 0 to 1; with both slopes 1, a steady speed, it reduces to f itself.
        f = (-2 * f3 + 3 * f2) + (f3 - 2 * f2 + f) * slope0 + (f3 - f2) * slope1;
    }
    return {segment, u0 + f * du};
}

Vec3 CatmullRomPath::PointAt(float t01) const {
    if (points_.empty()) return {};
    // The negated test also sends a t01 that is not a number to the first point.
    if (points_.size() == 1 || !(t01 > 0)) return points_.front();
    if (t01 >= 1) return points_.back();
    Location at = Locate(t01);
    return Evaluate(at.segment, at.u);
}

Vec3 CatmullRomPath::TangentAt(float t01) const {
    if (points_.size() < 2 || Length() <= 0) return {};
    Location at = Locate(t01);
    Vec3 d = Derivative(at.segment, at.u);
    // Where the curve stops for an instant (a repeated point), look at the chord instead.
    if (d.SqrLength() < 1e-12f) d = points_[at.segment + 1] - points_[at.segment];
    return d;
}

// Nested form of the cubic: u = 0 gives p1 and u = 1 gives p2, so neighbouring segments meet at
// their shared point.
Vec3 CatmullRomPath::Evaluate(int segment, float u) const {
    int last = static_cast<int>(points_.size()) - 1;
    Vec3 p1 = points_[segment];
    Vec3 p2 = points_[segment + 1];
    if (type_ == PathType::Linear) return p1 * (1 - u) + p2 * u;
    Vec3 p0 = points_[std::max(segment - 1, 0)];
    Vec3 p3 = points_[std::min(segment + 2, last)];
    Vec3 a = p1 * 2.0f;
    Vec3 b = p2 - p0;
    Vec3 c = p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3;
    Vec3 d = p1 * 3.0f - p0 - p2 * 3.0f + p3;
    return (a + (b + (c + d * u) * u) * u) * 0.5f;
}

// Rate of change per unit of u, not of length; Locate uses its size as the curve's speed.
Vec3 CatmullRomPath::Derivative(int segment, float u) const {
    int last = static_cast<int>(points_.size()) - 1;
    Vec3 p1 = points_[segment];
    Vec3 p2 = points_[segment + 1];
    if (type_ == PathType::Linear) return p2 - p1;
    Vec3 p0 = points_[std::max(segment - 1, 0)];
    Vec3 p3 = points_[std::min(segment + 2, last)];
    Vec3 b = p2 - p0;
    Vec3 c = p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3;
    Vec3 d = p1 * 3.0f - p0 - p2 * 3.0f + p3;
    return (b + (c * 2.0f + d * (3.0f * u)) * u) * 0.5f;
}

}  // namespace engine
