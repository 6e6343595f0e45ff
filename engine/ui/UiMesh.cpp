/*
 * Turns polygons and quads into vertices and index triples appended to the mesh.
 */
#include "engine/ui/UiMesh.h"

#include "engine/render/Shapes.h"

namespace engine::ui {

void UiMesh::AddConvexPolygon(const std::vector<Vec2>& outline, Color color, const std::vector<Vec2>* uvs) {
    if (outline.size() < 3) return;
    // Triangle corners count from 0 within the outline, so they are shifted past the vertices
    // already there. When given, uvs needs an entry per outline point.
    int first = static_cast<int>(vertices.size());
    for (size_t i = 0; i < outline.size(); ++i) AddVertex(outline[i], color, uvs ? (*uvs)[i] : Vec2{});
    shapes::ConvexStrip(outline.size(), shapes::TopCorner(outline), [&](size_t a, size_t b, size_t c) {
        AddTriangle(first + static_cast<int>(a), first + static_cast<int>(b), first + static_cast<int>(c));
    });
}

void UiMesh::AddQuad(Vec2 bl, Vec2 tl, Vec2 tr, Vec2 br, Color color, Vec2 uvMin, Vec2 uvMax) {
    // Bottom corners take uvMax.y because v runs down while y runs up.
    int a = AddVertex(bl, color, {uvMin.x, uvMax.y});
    int b = AddVertex(tl, color, {uvMin.x, uvMin.y});
    int c = AddVertex(tr, color, {uvMax.x, uvMin.y});
    int d = AddVertex(br, color, {uvMax.x, uvMax.y});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

}  // namespace engine::ui
