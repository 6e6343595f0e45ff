#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct MeshVertex {
    Vec3 position;  // local space, metres
    Color color;
};

// Triangles with per-vertex colours, in the local space of the object that draws them. The order
// of the triangles is the order they are painted in, so later shapes cover earlier ones.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::uint32_t AddVertex(Vec3 position, Color color) {
        vertices.push_back({position, color});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    size_t TriangleCount() const { return indices.size() / 3; }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Appends another mesh, painted after this one.
    void Append(const Mesh& other);
};

}  // namespace engine
