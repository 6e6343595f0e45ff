/*
 * Turns simple shapes given in unit-box coordinates into triangles appended to the UI mesh.
 * Single-colour shapes are reduced to convex outlines and go through Convex, which cuts them at
 * clipRight and then maps them with P. The two shaded shapes need a colour per vertex, so they
 * write to the mesh directly: GradientBox does its own cut, ShadedDisc has none. The methods are
 * const because the pen itself stays unchanged, though the mesh it refers to grows.
 */
#include "game/art/UiPen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using engine::Color;
using engine::Vec2;

namespace game {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The part of a convex outline left of x = limit (one edge of Sutherland-Hodgman).
std::vector<Vec2> CutRight(const std::vector<Vec2>& outline, float limit) {
    std::vector<Vec2> kept;
    // A convex outline crosses the line at most twice, and each crossing adds one point.
    kept.reserve(outline.size() + 2);
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const bool aIn = a.x <= limit, bIn = b.x <= limit;
        // The corner goes in before the crossing on its edge, which keeps the outline in order. A
        // square from -0.5 to 0.5 cut at 0 keeps its two left corners and gains (0, -0.5) and (0,
        // 0.5).
        if (aIn) kept.push_back(a);
        if (aIn != bIn) {
            // The ends lie on different sides of the limit, so b.x - a.x can't be zero.
            const float t = (limit - a.x) / (b.x - a.x);
            kept.push_back({limit, a.y + (b.y - a.y) * t});
        }
    }
    return kept;
}

}  // namespace

void UiPen::Convex(const std::vector<Vec2>& unitOutline, Color color) const {
    // The cut comes before P because clipRight is in unit-box x, not in mesh coordinates.
    std::vector<Vec2> outline = std::isinf(clipRight) ? unitOutline : CutRight(unitOutline, clipRight);
    // A shape wholly right of the limit comes back empty and adds nothing.
    if (outline.size() < 3) return;
    for (Vec2& p : outline) p = P(p);
    mesh.AddConvexPolygon(outline, color);
}

void UiPen::Ellipse(Vec2 c, Vec2 radii, Color color) const {
    std::vector<Vec2> ring;
    ring.reserve(kRoundSegments);
    for (int i = 0; i < kRoundSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kRoundSegments;
        ring.push_back(c + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    Convex(ring, color);
}

void UiPen::ShadedDisc(Vec2 c, float r, Color centreColor, Color edgeColor) const {
    const int mid = mesh.AddVertex(P(c), centreColor);
    int first = -1, prev = -1;
    for (int i = 0; i < kRoundSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kRoundSegments;
        const int v = mesh.AddVertex(P(c + Vec2{std::cos(a), std::sin(a)} * r), edgeColor);
        if (prev >= 0) mesh.AddTriangle(mid, prev, v);
        if (first < 0) first = v;
        prev = v;
    }
    // The loop joins each rim vertex to the one before; this triangle closes the gap from the last
    // to the first.
    mesh.AddTriangle(mid, prev, first);
}

void UiPen::Arc(Vec2 c, float inner, float outer, float fromDeg, float toDeg, Color color) const {
    // Keeps the facet size of a full circle: 90 degrees gives 12 steps of 7.5. Short arcs still
    // get two.
    const int steps = std::max(2, static_cast<int>(std::fabs(toDeg - fromDeg) / 360 * kRoundSegments));
    for (int i = 0; i < steps; ++i) {
        const float u = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps) * kPi / 180;
        const float v = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i + 1) / steps) * kPi / 180;
        const Vec2 du{std::cos(u), std::sin(u)}, dv{std::cos(v), std::sin(v)};
        // A ring section is not convex as a whole, so each step is its own four-sided piece, cut
        // separately.
        Convex({c + du * inner, c + du * outer, c + dv * outer, c + dv * inner}, color);
    }
}

void UiPen::RoundedBox(Vec2 min, Vec2 max, float radius, Color color) const {
    // At most half the shorter side, or the corner arcs would overlap: a 1 by 0.4 box asked for
    // 0.5 gets 0.2 and round ends.
    radius = std::min({radius, (max.x - min.x) / 2, (max.y - min.y) / 2});
    std::vector<Vec2> outline;
    // Counter-clockwise from the upper right, so that corner c starts its quarter turn at c * 90
    // degrees. The straight sides arise between one arc's last point and the next one's first.
    const Vec2 corners[] = {{max.x - radius, max.y - radius},
                            {min.x + radius, max.y - radius},
                            {min.x + radius, min.y + radius},
                            {max.x - radius, min.y + radius}};
    constexpr int kCornerSteps = 8;
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kCornerSteps; ++i) {
            const float a = (static_cast<float>(c) * 90 + 90.0f * static_cast<float>(i) / kCornerSteps) * kPi / 180;
            outline.push_back(corners[c] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    Convex(outline, color);
}

void UiPen::GradientBox(Vec2 min, Vec2 max, Color top, Color bottom) const {
    // The colour changes only with height, so moving the right edge leaves the shading as it was.
    const float right = std::min(max.x, clipRight);
    if (right <= min.x) return;
    mesh.AddQuad(P(min), P({min.x, max.y}), P({right, max.y}), P({right, min.y}), Color::White());
    // AddQuad paints one colour: set the corners' own.
    const size_t n = mesh.vertices.size();
    // Relies on AddQuad appending its four vertices in argument order: lower left, upper left,
    // upper right, lower right.
    mesh.vertices[n - 4].color = bottom;
    mesh.vertices[n - 3].color = top;
    mesh.vertices[n - 2].color = top;
    mesh.vertices[n - 1].color = bottom;
}

void UiPen::Line(Vec2 a, Vec2 b, float width, Color color) const {
    Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) return;
    // The normal scaled to half the width: from (0, 0) to (0.4, 0) at width 0.1 it is (0, 0.05).
    // The length check above keeps this from dividing by zero.
    const Vec2 n = Vec2{-d.y, d.x} * (width / 2 / len);
    Convex({a - n, b - n, b + n, a + n}, color);
}

}  // namespace game
