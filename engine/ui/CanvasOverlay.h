#pragma once

#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

class Graphic;

// Paints the active root canvases over the world, bottom canvas first, each in hierarchy order.
// Add it to the RenderSystem as an overlay.
class CanvasOverlay : public OverlayPass {
public:
    void AppendOverlay(TriangleBatch& batch, int width, int height) override;

private:
    UiMesh mesh_;
    std::vector<Graphic*> graphics_;
};

}  // namespace engine::ui
