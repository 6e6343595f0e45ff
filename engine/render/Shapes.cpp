#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {

float SignedArea2(std::span<const Vec2> outline) {
    float sum = 0;
    for (size_t i = 0, n = outline.size(); i < n; ++i) sum += Vec2::Cross(outline[i], outline[(i + 1) % n]);
    return sum;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Vec2::Cross(b - a, p - a);
    float d2 = Vec2::Cross(c - b, p - b);
    float d3 = Vec2::Cross(a - c, p - c);
    bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

std::vector<std::uint32_t> Triangulate(std::span<const Vec2> outline) {
    std::vector<std::uint32_t> out;
    const size_t n = outline.size();
    float area = SignedArea2(outline);
    if (n < 3 || std::fabs(area) < 1e-9f) return out;
    const float orientation = area > 0 ? 1.0f : -1.0f;

    std::vector<std::uint32_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<std::uint32_t>(i);
    out.reserve((n - 2) * 3);

    auto convex = [&](Vec2 a, Vec2 b, Vec2 c) { return Vec2::Cross(b - a, c - b) * orientation >= 0; };
    size_t i = 0;
    size_t sinceLastEar = 0;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        std::uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
        bool ear = convex(a, b, c);
        if (ear) {
            for (std::uint32_t k : ring) {
                if (k == ia || k == ib || k == ic) continue;
                Vec2 p = outline[k];
                // Touching a shared corner does not block the ear; lying inside does.
                if (p == a || p == b || p == c) continue;
                if (PointInTriangle(p, a, b, c)) {
                    ear = false;
                    break;
                }
            }
        }
        if (ear) {
            // Collinear corners are dropped without a (zero-area) triangle.
            if (std::fabs(Vec2::Cross(b - a, c - b)) > 1e-12f) out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            sinceLastEar = 0;
            if (i >= ring.size()) i = 0;
        } else {
            i = (i + 1) % m;
            // A self-touching outline can leave no ear: finish with a fan rather than loop forever.
            if (++sinceLastEar > m) break;
        }
    }
    if (ring.size() == 3) {
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    } else {
        for (size_t k = 1; k + 1 < ring.size(); ++k) out.insert(out.end(), {ring[0], ring[k], ring[k + 1]});
    }
    return out;
}

void AddPolygon(Mesh& mesh, std::span<const Vec2> outline, Color color, float z) {
    std::vector<std::uint32_t> tri = Triangulate(outline);
    if (tri.empty()) return;
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (Vec2 p : outline) mesh.AddVertex({p, z}, color);
    for (size_t k = 0; k < tri.size(); k += 3) mesh.AddTriangle(base + tri[k], base + tri[k + 1], base + tri[k + 2]);
}

size_t TopCorner(std::span<const Vec2> outline) {
    size_t top = 0;
    for (size_t i = 1; i < outline.size(); ++i) {
        if (outline[i].y > outline[top].y) top = i;
    }
    return top;
}

void AddConvex(Mesh& mesh, std::span<const Vec2> outline, Color color, float z) {
    if (outline.size() < 3) return;
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (Vec2 p : outline) mesh.AddVertex({p, z}, color);
    ConvexStrip(outline.size(), TopCorner(outline), [&](size_t a, size_t b, size_t c) {
        mesh.AddTriangle(base + static_cast<std::uint32_t>(a), base + static_cast<std::uint32_t>(b),
                         base + static_cast<std::uint32_t>(c));
    });
}

void AddRect(Mesh& mesh, Vec2 min, Vec2 max, Color color, float z) { AddGradientRect(mesh, min, max, color, color, z); }

void AddGradientRect(Mesh& mesh, Vec2 min, Vec2 max, Color bottom, Color top, float z) {
    std::uint32_t a = mesh.AddVertex({min.x, min.y, z}, bottom);
    std::uint32_t b = mesh.AddVertex({max.x, min.y, z}, bottom);
    std::uint32_t c = mesh.AddVertex({max.x, max.y, z}, top);
    std::uint32_t d = mesh.AddVertex({min.x, max.y, z}, top);
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(a, c, d);
}

void AddEllipse(Mesh& mesh, Vec2 center, Vec2 radii, Color color, float z, int segments) {
    if (segments <= 0) {
        // About one segment per 6 cm of rim, within sensible bounds.
        float rim = 2 * std::numbers::pi_v<float> * std::max(radii.x, radii.y);
        segments = std::clamp(static_cast<int>(rim / 0.06f), 12, 48);
    }
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int k = 0; k < segments; ++k) {
        float t = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
        mesh.AddVertex({center.x + radii.x * std::cos(t), center.y + radii.y * std::sin(t), z}, color);
    }
    // From the top of the rim (a quarter turn round), down both sides.
    const auto n = static_cast<size_t>(segments);
    ConvexStrip(n, n / 4, [&](size_t a, size_t b, size_t c) {
        mesh.AddTriangle(base + static_cast<std::uint32_t>(a), base + static_cast<std::uint32_t>(b),
                         base + static_cast<std::uint32_t>(c));
    });
}

void AddCapsule(Mesh& mesh, Vec2 a, Vec2 b, float ra, float rb, Color color, float z) {
    AddCircle(mesh, a, ra, color, z);
    AddCircle(mesh, b, rb, color, z);
    const Vec2 d = b - a;
    const float len = d.Length();
    if (len < 1e-5f) return;
    const Vec2 n = Vec2{-d.y, d.x} / len;
    const Vec2 quad[] = {a + n * ra, a - n * ra, b - n * rb, b + n * rb};
    AddConvex(mesh, quad, color, z);
}

void AddLine(Mesh& mesh, Vec2 a, Vec2 b, float width, Color color, float z) {
    Vec2 d = (b - a).Normalized();
    Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    const Vec2 quad[] = {a - n, b - n, b + n, a + n};
    AddConvex(mesh, quad, color, z);
}

void AddTriangle(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, Color color, float z) {
    const Vec2 tri[] = {a, b, c};
    AddConvex(mesh, tri, color, z);
}

}  // namespace engine::shapes
