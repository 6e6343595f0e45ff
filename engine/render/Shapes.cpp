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

namespace {

// Some corners of an outline in buckets over its bounds, so that an ear looks only at the corners
// near it instead of at all of them.
class CornerGrid {
public:
    CornerGrid(std::span<const Vec2> points, const std::vector<char>& which) {
        lo_ = hi_ = points.front();
        std::size_t count = 0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            lo_ = {std::min(lo_.x, points[k].x), std::min(lo_.y, points[k].y)};
            hi_ = {std::max(hi_.x, points[k].x), std::max(hi_.y, points[k].y)};
            count += which[k] != 0;
        }
        // About one corner a bucket.
        side_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::sqrt(static_cast<double>(count))));
        cells_.resize(side_ * side_);
        for (std::uint32_t k = 0; k < points.size(); ++k) {
            if (which[k]) cells_[Cell(Column(points[k].x), Row(points[k].y))].push_back(k);
        }
    }

    // Calls visit(corner) for every corner in buckets that meet the box; stops when it returns true.
    template <typename Visit>
    bool Any(Vec2 min, Vec2 max, Visit visit) const {
        for (std::size_t row = Row(min.y), lastRow = Row(max.y); row <= lastRow; ++row) {
            for (std::size_t column = Column(min.x), lastColumn = Column(max.x); column <= lastColumn; ++column) {
                for (std::uint32_t corner : cells_[Cell(column, row)]) {
                    if (visit(corner)) return true;
                }
            }
        }
        return false;
    }

private:
    std::size_t Index(float v, float lo, float hi) const {
        const double t = hi > lo ? (static_cast<double>(v) - lo) / (static_cast<double>(hi) - lo) : 0.0;
        return static_cast<std::size_t>(
            std::clamp(t * static_cast<double>(side_), 0.0, static_cast<double>(side_ - 1)));
    }
    std::size_t Column(float x) const { return Index(x, lo_.x, hi_.x); }
    std::size_t Row(float y) const { return Index(y, lo_.y, hi_.y); }
    std::size_t Cell(std::size_t column, std::size_t row) const { return row * side_ + column; }

    Vec2 lo_, hi_;
    std::size_t side_;
    std::vector<std::vector<std::uint32_t>> cells_;
};

}  // namespace

std::vector<std::uint32_t> Triangulate(std::span<const Vec2> outline) {
    std::vector<std::uint32_t> out;
    const size_t n = outline.size();
    float area = SignedArea2(outline);
    if (n < 3 || std::fabs(area) < 1e-9f) return out;
    const float orientation = area > 0 ? 1.0f : -1.0f;
    out.reserve((n - 2) * 3);

    // The remaining outline as a ring of links, so that clipping a corner costs nothing.
    std::vector<std::uint32_t> next(n), prev(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        next[k] = static_cast<std::uint32_t>((k + 1) % n);
        prev[k] = static_cast<std::uint32_t>((k + n - 1) % n);
    }
    std::vector<char> clipped(n, 0);
    auto convex = [&](Vec2 a, Vec2 b, Vec2 c) { return Vec2::Cross(b - a, c - b) * orientation >= 0; };
    // In a simple outline a corner inside an ear means a reflex or flat one inside it too, so only
    // those are tested; so are the corners where the outline touches itself, where that does not
    // hold. Clipping makes no corner less convex, so the set made here serves to the end.
    std::vector<char> blocking(n, 0);
    for (std::uint32_t k = 0; k < n; ++k)
        blocking[k] = Vec2::Cross(outline[k] - outline[prev[k]], outline[next[k]] - outline[k]) * orientation <= 0;
    std::vector<std::uint32_t> byPlace(n);
    for (std::uint32_t k = 0; k < n; ++k) byPlace[k] = k;
    auto before = [&](std::uint32_t a, std::uint32_t b) {
        return outline[a].x < outline[b].x || (outline[a].x == outline[b].x && outline[a].y < outline[b].y);
    };
    std::sort(byPlace.begin(), byPlace.end(), before);
    for (std::size_t k = 1; k < n; ++k) {
        if (outline[byPlace[k]] == outline[byPlace[k - 1]]) blocking[byPlace[k]] = blocking[byPlace[k - 1]] = 1;
    }
    const CornerGrid grid(outline, blocking);

    std::uint32_t i = 0;
    size_t m = n;
    size_t sinceLastEar = 0;
    while (m > 3) {
        const std::uint32_t ia = prev[i], ib = i, ic = next[i];
        const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
        bool ear = convex(a, b, c);
        if (ear) {
            const Vec2 lo{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})};
            const Vec2 hi{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})};
            ear = !grid.Any(lo, hi, [&](std::uint32_t k) {
                if (clipped[k] || k == ia || k == ib || k == ic) return false;
                const Vec2 p = outline[k];
                // Touching a shared corner does not block the ear; lying inside does.
                if (p == a || p == b || p == c) return false;
                return PointInTriangle(p, a, b, c);
            });
        }
        if (ear) {
            // Collinear corners are dropped without a (zero-area) triangle.
            if (std::fabs(Vec2::Cross(b - a, c - b)) > 1e-12f) out.insert(out.end(), {ia, ib, ic});
            next[ia] = ic;
            prev[ic] = ia;
            clipped[ib] = 1;
            --m;
            sinceLastEar = 0;
            i = ic;
        } else {
            i = next[i];
            // A self-touching outline can leave no ear: finish with a fan rather than loop forever.
            if (++sinceLastEar > m) break;
        }
    }
    // What is left, from its first corner in outline order.
    std::uint32_t first = 0;
    while (clipped[first]) ++first;
    std::vector<std::uint32_t> ring;
    ring.reserve(m);
    for (std::uint32_t k = first, count = 0; count < m; k = next[k], ++count) ring.push_back(k);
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
