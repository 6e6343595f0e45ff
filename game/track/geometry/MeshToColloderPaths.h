#pragma once

// Outlines of a triangle mesh as closed polygon paths, for the collider of a track piece drawn as
// a mesh. Edges used by one triangle only are the outline; they are chained end to start.

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace game {

class MeshToColloderPaths {
public:
    // Two points match closer than this, squared (m²).
    static constexpr float kMatchDistanceSquared = 1e-10f;

    class Edge2D {
    public:
        Edge2D(engine::Vec2 pointA, engine::Vec2 pointB) : a_(pointA), b_(pointB) {}
        engine::Vec2 A() const { return a_; }
        void SetA(engine::Vec2 a) { a_ = a; }
        engine::Vec2 B() const { return b_; }
        void SetB(engine::Vec2 b) { b_ = b; }
        // Either direction: an edge equals its reverse.
        bool operator==(const Edge2D& other) const;
        // Alike for an edge and its reverse.
        std::size_t Hash() const;

    private:
        engine::Vec2 a_, b_;
    };

    struct Edge2DHash {
        std::size_t operator()(const Edge2D& e) const { return e.Hash(); }
    };

    // Edges with the number of triangles that use them, in the order they were first met. Each
    // keeps the direction of the first triangle that had it.
    class EdgeMap {
    public:
        void Add(const Edge2D& edge);
        int Count(const Edge2D& edge) const;
        const std::vector<std::pair<Edge2D, int>>& entries() const { return entries_; }

    private:
        std::vector<std::pair<Edge2D, int>> entries_;
        std::unordered_map<Edge2D, std::size_t, Edge2DHash> index_;
    };

    static bool Matches(engine::Vec2 a, engine::Vec2 b);

    // Nothing for no mesh.
    static std::optional<std::vector<std::vector<engine::Vec2>>> CreatePolygon2DColliderPoints(
        const engine::Mesh* mesh);
    static std::optional<EdgeMap> BuildEdgesFromMesh(const engine::Mesh* mesh);
    // One closed path per outline, in the order the outlines were started.
    static std::optional<std::vector<std::vector<engine::Vec2>>> BuildColliderPaths(const EdgeMap* allEdges);
    // Drops the points that lie on the straight line from the last kept point to the next one; the
    // first point always stays.
    static std::vector<engine::Vec2> RemoveUnusedCoords(const std::vector<engine::Vec2>& oldCoordsList);
    // M lies on the line through A and B.
    static bool PointPosionOfLine(engine::Vec2 A, engine::Vec2 B, engine::Vec2 M);
    // Only an exact zero, or a value too small for a normal float.
    static bool IsZero(float value);
};

}  // namespace game
