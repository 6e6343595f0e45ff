/*
 * Collects the graphics of each active root canvas into one triangle batch. Canvases are laid out
 * just before their graphics are read, and the append order is the paint order. The mesh and the
 * graphics list are members reused from one graphic or canvas to the next, so both are cleared
 * before refilling.
 */
#include "engine/ui/CanvasOverlay.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void CanvasOverlay::AppendOverlay(TriangleBatch& batch, int /*width*/, int height) {
    const float flipY = static_cast<float>(height);
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        canvas->Layout();
        canvas->CollectGraphics(graphics_);
        for (Graphic* graphic : graphics_) {
            mesh_.Clear();
            graphic->PopulateMesh(mesh_);
            if (mesh_.indices.empty()) continue;
            const Transform& t = graphic->transform();
            batch.UseTexture(mesh_.texture);
            // Mesh indices count from 0 for each graphic: with 8 vertices already in the batch,
            // index 2 becomes 10.
            const int base = static_cast<int>(batch.vertices.size());
            for (const UiVertex& v : mesh_.vertices) {
                Vec3 screen = t.TransformPoint(Vec3(v.position, 0));
                // Canvas y grows upwards and batch y downwards: at height 1080, y 1000 becomes 80.
                batch.AddVertex(screen.x, flipY - screen.y, v.color, v.uv.x, v.uv.y);
            }
            for (size_t i = 0; i + 2 < mesh_.indices.size(); i += 3) {
                batch.AddTriangle(base + mesh_.indices[i], base + mesh_.indices[i + 1], base + mesh_.indices[i + 2]);
            }
        }
    }
    batch.UseTexture(nullptr);
}

}  // namespace engine::ui
