/*
 * Cuts an outline into convex pieces small enough for Box2D. The outline is first cleaned, turned
 * counter-clockwise and tested for crossings, because the later steps rely on all three. A convex
 * outline is then passed on whole or cut into a fan; otherwise Triangulate clips it into triangles
 * and Merge joins those again across shared edges. Between these steps corners are indices into
 * the cleaned point list, so shared corners stay identical.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

constexpr float kWeld = 0.5f * b2_linearSlop;  // m: closer points are one

// Twice the signed area of triangle o, a, b: positive when the path o, a, b turns left.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

// Relative to the edge lengths, so the test does not depend on the outline's size.
bool Collinear(Vec2 p, Vec2 q, Vec2 r) {
    float c = Cross(p, q, r);
    return std::fabs(c) <= 1e-6f * (q - p).Length() * (r - q).Length();
}

// Touching counts as crossing. The first test needs the ends of each segment strictly on opposite
// sides of the other; the last ones catch an end that lies on the other segment. onSegment is only
// a box test, which is enough once the cross product is 0.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(a, b, c)) || (d2 == 0 && onSegment(a, b, d)) || (d3 == 0 && onSegment(c, d, a)) ||
           (d4 == 0 && onSegment(c, d, b));
}

std::vector<Vec2> Clean(std::span<const Vec2> outline) {
    std::vector<Vec2> pts;
    pts.reserve(outline.size());
    for (Vec2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (pts.empty() || Vec2::Distance(pts.back(), p) > kWeld) pts.push_back(p);
    }
    while (pts.size() > 1 && Vec2::Distance(pts.front(), pts.back()) <= kWeld) pts.pop_back();
    // Dropping a point can make its neighbours collinear in turn.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        // After an erase i stays put, since the next point has moved into its place. In (0,0),
        // (1,0), (2,0), (2,2) the second point has a cross product of 0 and goes, leaving a
        // triangle. A spike that doubles straight back also gives 0 and is removed.
        for (size_t i = 0; i < pts.size() && pts.size() >= 3;) {
            size_t n = pts.size();
            if (Collinear(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    return pts;
}

// Tests each pair of edges that are not neighbours, so the cost grows with the square of the
// corner count. A triangle has no such pair and passes.
bool SelfIntersects(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner and do not count.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

bool IsConvex(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        // Expects counter-clockwise order and lets straight corners pass. Only the turns are
        // checked, so a five-pointed star drawn in one stroke would pass too; DecomposePolygon
        // therefore runs SelfIntersects first.
        if (Cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) < 0) return false;
    }
    return true;
}

bool InTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    // Needs a counter-clockwise triangle; points on its border count as inside.
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

// Ear clipping over a ring of indices; triangles counter-clockwise.
bool Triangulate(const std::vector<Vec2>& p, std::vector<std::array<int, 3>>& triangles) {
    const int n = static_cast<int>(p.size());
    std::vector<int> prev(static_cast<size_t>(n)), next(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        prev[static_cast<size_t>(i)] = (i + n - 1) % n;
        next[static_cast<size_t>(i)] = (i + 1) % n;
    }
    auto P = [&](int i) { return p[static_cast<size_t>(i)]; };
    // A corner is an ear if it turns left and no other remaining corner that is reflex or straight
    // lies in or on its triangle. The walk starts after c and stops at a, so the triangle's own
    // corners are not tested.
    auto isEar = [&](int i) {
        int a = prev[static_cast<size_t>(i)], c = next[static_cast<size_t>(i)];
        if (Cross(P(a), P(i), P(c)) <= 0) return false;
        for (int j = next[static_cast<size_t>(c)]; j != a; j = next[static_cast<size_t>(j)]) {
            // Only a reflex corner can lie inside a convex one's triangle.
            int pj = prev[static_cast<size_t>(j)], nj = next[static_cast<size_t>(j)];
            if (Cross(P(pj), P(j), P(nj)) > 0) continue;
            if (InTriangle(P(j), P(a), P(i), P(c))) return false;
        }
        return true;
    };
    int remaining = n;
    int i = 0;
    int sinceClip = 0;
    while (remaining > 3) {
        int a = prev[static_cast<size_t>(i)], c = next[static_cast<size_t>(i)];
        bool flat = Collinear(P(a), P(i), P(c));
        if (flat || isEar(i)) {
            // A flat corner leaves the ring without a triangle, as its triangle would have no
            // area.
            if (!flat) triangles.push_back({a, i, c});
            next[static_cast<size_t>(a)] = c;
            prev[static_cast<size_t>(c)] = a;
            --remaining;
            sinceClip = 0;
            // Clipping changes the angle at a, which may now be an ear itself, so the search steps
            // back to it.
            i = a;
            continue;
        }
        i = c;
        // Counts corners passed since the last clip; more than a full lap without one means that
        // no further clip can come.
        if (++sinceClip > remaining) return false;  // no ear: the outline crosses itself
    }
    int a = prev[static_cast<size_t>(i)], c = next[static_cast<size_t>(i)];
    if (Cross(P(a), P(i), P(c)) > 0) triangles.push_back({a, i, c});
    return true;
}

std::uint64_t EdgeKey(int from, int to) {
    // Direction matters: edge 2 to 5 and edge 5 to 2 get different keys, with the start in the
    // upper 32 bits.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) | static_cast<std::uint32_t>(to);
}

// Hertel-Mehlhorn: drop diagonals whose two sides still make a convex piece small enough.
std::vector<std::vector<int>> Merge(const std::vector<Vec2>& p, const std::vector<std::array<int, 3>>& triangles,
                                    int maxVertices) {
    std::vector<std::vector<int>> polys;
    polys.reserve(triangles.size());
    // Maps each directed edge to the index of its polygon. Counter-clockwise neighbours run along
    // a shared edge in opposite directions, so looking up the reversed edge finds the neighbour.
    std::unordered_map<std::uint64_t, int> owner;
    owner.reserve(triangles.size() * 3);
    for (const auto& t : triangles) {
        int id = static_cast<int>(polys.size());
        polys.push_back({t[0], t[1], t[2]});
        for (int k = 0; k < 3; ++k) owner[EdgeKey(t[static_cast<size_t>(k)], t[static_cast<size_t>((k + 1) % 3)])] = id;
    }
    std::vector<std::pair<int, int>> diagonals;
    for (const auto& t : triangles) {
        for (int k = 0; k < 3; ++k) {
            int u = t[static_cast<size_t>(k)], v = t[static_cast<size_t>((k + 1) % 3)];
            // Both triangles hold the diagonal; u < v lists it once.
            if (u < v && owner.count(EdgeKey(v, u))) diagonals.emplace_back(u, v);
        }
    }
    std::vector<int> merged;
    std::vector<Vec2> corners;
    for (auto [u, v] : diagonals) {
        auto itP = owner.find(EdgeKey(u, v));
        auto itQ = owner.find(EdgeKey(v, u));
        if (itP == owner.end() || itQ == owner.end()) continue;
        int pid = itP->second, qid = itQ->second;
        auto& P = polys[static_cast<size_t>(pid)];
        auto& Q = polys[static_cast<size_t>(qid)];
        // Both polygons contain u and v, so the union has two corners fewer than the sum: two
        // triangles give 3 + 3 - 2 = 4.
        if (pid == qid || static_cast<int>(P.size() + Q.size()) - 2 > maxVertices) continue;
        // P runs ... u v ...; start it at v so it ends at u, then Q from after u to before v.
        auto pv = std::find(P.begin(), P.end(), v);
        auto qv = std::find(Q.begin(), Q.end(), v);
        merged.clear();
        for (size_t k = 0; k < P.size(); ++k) merged.push_back(P[(static_cast<size_t>(pv - P.begin()) + k) % P.size()]);
        size_t qStart = static_cast<size_t>(qv - Q.begin()) + 2;  // Q runs ... v u q1 ...
        // With P = {0,2,3}, Q = {0,1,2}, u = 0 and v = 2, P contributes 2, 3, 0 and Q contributes
        // 1, giving 2, 3, 0, 1.
        for (size_t k = 0; k + 2 < Q.size(); ++k) merged.push_back(Q[(qStart + k) % Q.size()]);
        corners.clear();
        for (int idx : merged) corners.push_back(p[static_cast<size_t>(idx)]);
        if (!IsConvex(corners)) continue;
        owner.erase(itP);
        owner.erase(owner.find(EdgeKey(v, u)));
        // Q's outer edges now belong to P, so later diagonals find the merged polygon. Q is only
        // emptied, because erasing it here would shift the indices held in owner.
        for (size_t k = 0; k < Q.size(); ++k) {
            auto it = owner.find(EdgeKey(Q[k], Q[(k + 1) % Q.size()]));
            if (it != owner.end()) it->second = pid;
        }
        P = merged;
        Q.clear();
    }
    std::erase_if(polys, [](const std::vector<int>& poly) { return poly.empty(); });
    return polys;
}

}  // namespace

float SignedArea(std::span<const Vec2> outline) {
    double twice = 0;
    const size_t n = outline.size();
    // Summed in double, because for an outline far from the origin large terms cancel and leave a
    // small area.
    for (size_t i = 0; i < n; ++i) twice += static_cast<double>(Vec2::Cross(outline[i], outline[(i + 1) % n]));
    return static_cast<float>(twice * 0.5);
}

bool DecomposePolygon(std::span<const Vec2> outline, std::vector<std::vector<Vec2>>& pieces, std::string& error,
                      int maxVertices) {
    // Cleared before any check, so pieces is empty after each failure.
    pieces.clear();
    maxVertices = std::max(maxVertices, 3);
    std::vector<Vec2> p = Clean(outline);
    if (p.size() < 3) {
        error = "has fewer than 3 distinct corners";
        return false;
    }
    float area = SignedArea(p);
    if (std::fabs(area) < 1e-8f) {
        error = "has no area";
        return false;
    }
    if (area < 0) std::reverse(p.begin(), p.end());
    if (SelfIntersects(p)) {
        error = "crosses itself";
        return false;
    }
    const int n = static_cast<int>(p.size());
    if (IsConvex(p)) {
        if (n <= maxVertices) {
            pieces.push_back(p);
            return true;
        }
        // A fan of convex runs from the first corner, each sharing an edge with the next.
        for (int i = 1; i < n - 1;) {
            // With 10 corners and a limit of 8, the first piece takes corners 0 to 7 and the
            // second takes 0, 7, 8 and 9. The limit of at least 3 makes last exceed i, so the loop
            // advances.
            int last = std::min(i + maxVertices - 2, n - 1);
            std::vector<Vec2>& piece = pieces.emplace_back();
            piece.push_back(p[0]);
            for (int k = i; k <= last; ++k) piece.push_back(p[static_cast<size_t>(k)]);
            i = last;
        }
        return true;
    }
    std::vector<std::array<int, 3>> triangles;
    triangles.reserve(p.size());
    if (!Triangulate(p, triangles)) {
        error = "could not be split (it may touch itself)";
        return false;
    }
    for (const auto& poly : Merge(p, triangles, maxVertices)) {
        std::vector<Vec2>& piece = pieces.emplace_back();
        for (int idx : poly) piece.push_back(p[static_cast<size_t>(idx)]);
    }
    return true;
}

}  // namespace engine
