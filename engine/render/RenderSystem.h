#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/TriangleBatch.h"

namespace engine {

// Screen-space triangles painted over the world each frame: the interface canvases.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual void AppendOverlay(TriangleBatch& batch, int width, int height) = 0;
};

// The render step: the main camera's view of every enabled drawable of the current engine (sky
// first, then by sort order and from far to near), then the overlays, handed to the renderer as
// one batch; the engine's screen size follows the renderer's. Added to an engine
// (AddSystem<RenderSystem>(renderer)) it draws every frame; made on its own it draws on request
// (a screenshot).
class RenderSystem final : public FrameSystem {
public:
    static constexpr FramePhases kPhases = PhaseBit(FramePhase::Render);

    explicit RenderSystem(Renderer& renderer) : renderer_(renderer) {}

    void Render() override;

    // The camera's view of the world for a width × height picture; returns the clear colour.
    // Without a camera only the clear colour remains.
    Color BuildWorld(const Camera* camera, int width, int height, TriangleBatch& out);
    // One camera alone into a picture, overlays left out: the snapshot camera's 256 × 256 shot.
    Image Snapshot(const Camera& camera, int width = 256, int height = 256);

    // Not owned; remove before destroying.
    void AddOverlay(OverlayPass* pass);
    void RemoveOverlay(OverlayPass* pass);

    Renderer& renderer() { return renderer_; }
    // Off: the frames run without being drawn (a window catching up draws only the last of them).
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    // The triangles of the last frame rendered.
    const TriangleBatch& lastBatch() const { return batch_; }

private:
    struct Entry {
        Drawable* drawable;
        float depth;
        size_t sequence;
    };

    Renderer& renderer_;
    std::vector<OverlayPass*> overlays_;
    TriangleBatch batch_;
    std::vector<Drawable*> drawables_;
    std::vector<Entry> order_;
    bool drawing_ = true;
};

}  // namespace engine
