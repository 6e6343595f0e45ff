#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

// Draws frames into a picture in memory, on the CPU: screenshots, tests and headless runs. It
// takes the same triangle batches as the window.
class OffscreenRenderer : public Renderer {
public:
    // Throws std::runtime_error for a size that is not positive.
    OffscreenRenderer(int width, int height, int supersample = 2);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void DrawFrame(const TriangleBatch& batch, Color clear) override;
    const Image& LastFrame() const override { return lastFrame_; }
    Image RenderToImage(const TriangleBatch& batch, Color clear, int width, int height) override;

private:
    int width_, height_;
    SoftwareRasterizer rasterizer_;
    Image lastFrame_;
};

}  // namespace engine
