#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

struct ScreenVertex {
    float x, y;  // pixels from the top-left corner
    std::uint8_t r, g, b, a;
    float u = 0, v = 0;  // texture coordinates 0..1; ignored where no texture is bound
};

// From firstIndex on (until the next span) triangles are painted with this texture, its texels
// multiplied by the vertex colours; a null texture paints plain colour.
struct TextureSpan {
    TexturePtr texture;
    size_t firstIndex = 0;
};

// One frame's triangles in screen pixels, in painting order: what every renderer draws.
class TriangleBatch {
public:
    std::vector<ScreenVertex> vertices;
    std::vector<int> indices;  // three per triangle
    // Empty: every triangle is plain colour.
    std::vector<TextureSpan> spans;
    // The world under the interface: its triangles and vertices come first. 0 when not marked.
    size_t worldTriangles = 0, worldVertices = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        spans.clear();
        worldTriangles = worldVertices = 0;
    }
    size_t TriangleCount() const { return indices.size() / 3; }
    // What is in the batch now is the world; what comes after lies over it.
    void MarkWorldEnd() {
        worldTriangles = TriangleCount();
        worldVertices = vertices.size();
    }

    // The triangles added from now on use this texture (nullptr: plain colour).
    void UseTexture(TexturePtr texture);
    // The texture bound for the triangles added next.
    const TexturePtr& CurrentTexture() const;

    int AddVertex(float x, float y, Color color);
    int AddVertex(float x, float y, Color color, float u, float v);
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // A screen rectangle shaded from top to bottom: backgrounds, fades, interface panels.
    void AddGradientRect(float left, float top, float right, float bottom, Color topColor, Color bottomColor);

    // Projects a mesh through the view: clipped at the near and far planes and to a guard band
    // around the picture, so nothing behind the camera or absurdly far off screen reaches the
    // rasteriser. localToView maps mesh space to view space.
    void AddMesh(const Mesh& mesh, const Affine& localToView, const ViewProjection& view, Color tint);
};

}  // namespace engine
