#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine::ui {

struct UiVertex {
    Vec2 position;  // in the graphic's own space, canvas units relative to the pivot
    Color color;
    Vec2 uv;  // 0..1 across the texture, v down from the top row
};

// The triangles a graphic draws, in its own space, with at most one texture.
class UiMesh {
public:
    std::vector<UiVertex> vertices;
    std::vector<int> indices;
    TexturePtr texture;

    void Clear() {
        vertices.clear();
        indices.clear();
        texture.reset();
    }
    int AddVertex(Vec2 position, Color color, Vec2 uv = {}) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size() - 1);
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // A convex outline given in order, as a strip from its top corner.
    void AddConvexPolygon(const std::vector<Vec2>& outline, Color color, const std::vector<Vec2>* uvs = nullptr);
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(Vec2 bl, Vec2 tl, Vec2 tr, Vec2 br, Color color, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
};

}  // namespace engine::ui
