/*
 * Passes batches to the software rasteriser, at the renderer's own size into the kept frame or at
 * the caller's size into a new image.
 */
#include "engine/render/OffscreenRenderer.h"

#include <stdexcept>

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height, int supersample)
    : width_(width), height_(height), rasterizer_(supersample) {
    if (width <= 0 || height <= 0) throw std::runtime_error("offscreen renderer: the size must be positive");
}

void OffscreenRenderer::DrawFrame(const TriangleBatch& batch, Color clear) {
    rasterizer_.Draw(batch, clear, width_, height_, lastFrame_);
}

Image OffscreenRenderer::RenderToImage(const TriangleBatch& batch, Color clear, int width, int height) {
    // A separate image, so LastFrame still returns the last DrawFrame.
    Image image;
    rasterizer_.Draw(batch, clear, width, height, image);
    return image;
}

}  // namespace engine
