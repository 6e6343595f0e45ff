/*
 * Finds the outline of a triangle mesh and returns it as closed paths. Points are welded first,
 * BuildEdgesFromMesh counts how many triangles use an edge, BuildColliderPaths links the edges
 * counted once into chains, and RemoveUnusedCoords thins the points. Edge lookups hash exact
 * coordinates while equality allows a small distance, so the counting depends on the welding. A
 * null mesh passes through as an empty optional.
 */
#include "game/track/geometry/MeshToColloderPaths.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace game {

using engine::Vec2;
using Edge2D = MeshToColloderPaths::Edge2D;

namespace {

// Sums to one value for a point and any point that matches it only if they are the same floats,
// so the mesh's points are welded first (below); -0 and 0 hash alike.
std::size_t PointHash(Vec2 p) {
    const std::hash<float> h;
    const float x = p.x == 0 ? 0.0f : p.x, y = p.y == 0 ? 0.0f : p.y;
    return h(x) ^ (h(y) << 1);
}

// Each mesh point replaced by a matching point met before it (left to right), so that the edges of
// neighbouring triangles meet exactly even where their shared corner was stored twice with a
// rounding difference.
std::vector<Vec2> WeldedPoints(const engine::Mesh& mesh) {
    std::vector<Vec2> points;
    points.reserve(mesh.vertices.size());
    for (const auto& v : mesh.vertices) points.push_back(v.position.xy());
    std::vector<std::size_t> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting by x lets the inner scan stop once the gap in x exceeds reach (1e-5), without
    // comparing all pairs.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return points[a].x < points[b].x; });
    const float reach = std::sqrt(MeshToColloderPaths::kMatchDistanceSquared);
    std::vector<Vec2> welded = points;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        for (std::size_t j = k; j-- > 0;) {
            const std::size_t other = order[j];
            if (points[i].x - points[other].x > reach) break;
            // Only a point that kept its own place can be a target, so welding does not drift:
            // with x at 0, 0.8e-5 and 1.6e-5, the second moves to 0 and the third, too far from 0,
            // stays.
            if (welded[other] == points[other] && MeshToColloderPaths::Matches(points[i], points[other])) {
                welded[i] = points[other];
                break;
            }
        }
    }
    return welded;
}

}  // namespace

bool MeshToColloderPaths::Matches(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < kMatchDistanceSquared;
}

bool MeshToColloderPaths::IsZero(float value) {
    const float magnitude = std::fabs(value);
    // The relative term is far below an ordinary number: 0.5 is compared with 5e-7. What passes is
    // zero or a few of the smallest denormals, so a nearly straight corner still counts as a
    // corner.
    return magnitude < std::max(1e-6f * magnitude, 8 * std::numeric_limits<float>::denorm_min());
}

bool Edge2D::operator==(const Edge2D& other) const {
    return (Matches(a_, other.a_) && Matches(b_, other.b_)) || (Matches(a_, other.b_) && Matches(b_, other.a_));
}

std::size_t Edge2D::Hash() const { return PointHash(a_) ^ PointHash(b_); }

void MeshToColloderPaths::EdgeMap::Add(const Edge2D& edge) {
    // The index stored is where the entry is about to go, which keeps the two containers in step.
    // Two triangles sharing a side give it a count of 2 and the other four sides 1.
    auto [it, inserted] = index_.try_emplace(edge, entries_.size());
    if (inserted) {
        entries_.emplace_back(edge, 1);
    } else {
        ++entries_[it->second].second;
    }
}

int MeshToColloderPaths::EdgeMap::Count(const Edge2D& edge) const {
    auto it = index_.find(edge);
    return it == index_.end() ? 0 : entries_[it->second].second;
}

std::optional<std::vector<std::vector<Vec2>>> MeshToColloderPaths::CreatePolygon2DColliderPoints(
    const engine::Mesh* mesh) {
    std::optional<EdgeMap> edges = BuildEdgesFromMesh(mesh);
    return BuildColliderPaths(edges ? &*edges : nullptr);
}

std::optional<MeshToColloderPaths::EdgeMap> MeshToColloderPaths::BuildEdgesFromMesh(const engine::Mesh* mesh) {
    if (!mesh) return std::nullopt;
    const std::vector<Vec2> points = WeldedPoints(*mesh);
    EdgeMap edges;
    const auto& idx = mesh->indices;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        // A triangle naming a vertex the mesh does not have is left out.
        if (idx[i] >= points.size() || idx[i + 1] >= points.size() || idx[i + 2] >= points.size()) continue;
        const Vec2 a = points[idx[i]], b = points[idx[i + 1]], c = points[idx[i + 2]];
        // Sides follow the triangle's winding. The chaining below joins an end to a start, so it
        // needs neighbouring triangles wound alike.
        edges.Add({a, b});
        edges.Add({b, c});
        edges.Add({c, a});
    }
    return edges;
}

std::optional<std::vector<std::vector<Vec2>>> MeshToColloderPaths::BuildColliderPaths(const EdgeMap* allEdges) {
    if (!allEdges) return std::nullopt;
    std::vector<Edge2D> remaining;
    for (const auto& [edge, count] : allEdges->entries()) {
        if (count == 1) remaining.push_back(edge);
    }

    std::vector<std::vector<Edge2D>> chains;
    std::vector<Edge2D>* chain = nullptr;
    while (!remaining.empty()) {
        if (!chain) {
            chains.push_back({remaining.front()});
            // The pointer stays valid because chains grows only while no chain is open.
            chain = &chains.back();
            remaining.erase(remaining.begin());
        }
        bool attached = false;
        std::size_t i = 0;
        while (i < remaining.size()) {
            const Edge2D e = remaining[i];
            // For a square with edges ab, bc, cd, da the chain starts as ab, takes bc and cd at
            // the back, then da at the front since it ends at a; the path reads d, a, b, c.
            if (Matches(e.B(), chain->front().A())) {
                chain->insert(chain->begin(), e);
            } else if (Matches(e.A(), chain->back().B())) {
                chain->push_back(e);
            } else {
                ++i;
                continue;
            }
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            attached = true;
            // Back to the start of the list, since edges passed over earlier may fit the chain's
            // new ends.
            if (i >= remaining.size()) i = 0;
        }
        // A scan that found nothing to attach closes the chain; a new one starts.
        if (!attached) chain = nullptr;
    }

    std::vector<std::vector<Vec2>> paths;
    for (const auto& edges : chains) {
        std::vector<Vec2> coords;
        coords.reserve(edges.size());
        for (const Edge2D& e : edges) coords.push_back(e.A());
        paths.push_back(RemoveUnusedCoords(coords));
    }
    return paths;
}

std::vector<Vec2> MeshToColloderPaths::RemoveUnusedCoords(const std::vector<Vec2>& oldCoordsList) {
    std::vector<Vec2> kept;
    if (oldCoordsList.empty()) return kept;
    const std::size_t n = oldCoordsList.size();
    kept.push_back(oldCoordsList[0]);
    std::size_t last = 0;
    for (std::size_t i = 1; i < n; ++i) {
        // The point before is the last kept one, and the point after wraps to the first. For
        // (0,0), (1,0), (2,0), (2,2) the cross product at (1,0) is 0 and it goes; at (2,0) it is
        // -4 and it stays.
        const Vec2 prev = oldCoordsList[last], cur = oldCoordsList[i], next = oldCoordsList[(i + 1) % n];
        const float cross = (prev.x - cur.x) * (next.y - cur.y) - (prev.y - cur.y) * (next.x - cur.x);
        if (!IsZero(cross)) {
            kept.push_back(cur);
            last = i;
        }
    }
    return kept;
}

bool MeshToColloderPaths::PointPosionOfLine(Vec2 A, Vec2 B, Vec2 M) {
    return IsZero((B.y - M.y) * (A.x - M.x) - (A.y - M.y) * (B.x - M.x));
}

}  // namespace game
