#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

struct ScreenVertex {
    float x, y;  // pixels from the top-left corner
    std::uint8_t r, g, b, a;
};

// One frame's triangles in screen pixels, in painting order: what every renderer draws.
class TriangleBatch {
public:
    std::vector<ScreenVertex> vertices;
    std::vector<int> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    size_t TriangleCount() const { return indices.size() / 3; }

    int AddVertex(float x, float y, Color color);
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // A screen rectangle shaded from top to bottom: backgrounds, fades, interface panels.
    void AddGradientRect(float left, float top, float right, float bottom, Color topColor, Color bottomColor);

    // Projects a mesh through the view: clipped at the near and far planes and to a guard band
    // around the picture, so nothing behind the camera or absurdly far off screen reaches the
    // rasteriser. localToView maps mesh space to view space.
    void AddMesh(const Mesh& mesh, const Affine& localToView, const ViewProjection& view, Color tint);
};

}  // namespace engine
