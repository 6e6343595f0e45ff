#include "engine/render/ShapeRenderer.h"

#include "engine/render/Shapes.h"

namespace engine {

// The shape is built white; the drawable's colour tints it, so a colour change costs nothing.
void ShapeRenderer::SetRectangle(Vec2 size) {
    mesh_.Clear();
    shapes::AddRect(mesh_, size * -0.5f, size * 0.5f, Color::White());
}

void ShapeRenderer::SetCircle(float radius) {
    mesh_.Clear();
    shapes::AddCircle(mesh_, {}, radius, Color::White());
}

void ShapeRenderer::SetPolygon(std::vector<Vec2> outline) {
    mesh_.Clear();
    shapes::AddPolygon(mesh_, outline, Color::White());
}

}  // namespace engine
