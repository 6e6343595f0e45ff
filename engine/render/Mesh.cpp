/*
 * Joins meshes by copying the other's vertices to the end and shifting its indices by the old
 * vertex count.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::Append(const Mesh& other) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace engine
