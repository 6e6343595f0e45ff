#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/PaintedFrame.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class BackgroundPainter;
class SoftwareRasterizer;

// Draws frames through an SDL renderer, one of two ways. On the GPU: triangles go through
// SDL_RenderGeometry, into a texture a few times the output size that is then filtered down when
// supersampling, straight onto a multisampled output otherwise. On the CPU: our own rasteriser
// paints the frame in memory and one streaming texture shows it, which beats a GL driver that
// rasterises in software itself.
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override;
    int Height() const override;
    void DrawFrame(const TriangleBatch& batch, Color clear) override;
    void Finish() override;
    const Image& LastFrame() const override;
    Image RenderToImage(const TriangleBatch& batch, Color clear, int width, int height) override;

    // 1 draws at the output size; 2 smooths edges at four times the fill.
    int supersample() const { return supersample_; }
    // The CPU rasteriser's threads; 0 while the GPU paints.
    int cpuThreads() const;
    // Whether CPU frames paint on threads of their own while the caller goes on.
    bool paintsBeside() const { return painter_ != nullptr; }

protected:
    explicit SdlRenderer(int supersample);
    // Takes ownership; the subclass keeps what the renderer draws on.
    void Attach(SDL_Renderer* renderer);
    void SetSupersample(int factor);
    // From now on frames are painted by the CPU rasteriser at that many samples a pixel along each axis.
    void PaintOnCpu(int supersample);
    // Camera snapshots have no multisampled output to land on: they supersample at least this much.
    void SetSnapshotSupersample(int factor) { snapshotSupersample_ = factor; }
    // Frees the renderer and its textures; subclasses call it before freeing what it drew on.
    void DestroyRenderer();
    SDL_Renderer* sdl() const { return renderer_; }
    // After the frame is on the output: a window presents it.
    virtual void Present() {}
    bool keepLastFrame_ = false;

private:
    struct Buffers;
    // Paints the batch onto the current target at `scale` times its layout.
    void Paint(const TriangleBatch& batch, Color clear, float scale);
    int ScaleFor(int width, int height, int wanted) const;
    void DrawOnCpu(const TriangleBatch& batch, Color clear, int width, int height);
    // Paints the frame over the kept picture of its world when that world stands still (the
    // rasteriser must be idle); false when it moves.
    bool DrawOverStillWorld(const TriangleBatch& batch, Color clear, int width, int height);
    // Puts a painted frame on the output; nullptr shows the one uploaded last again.
    void ShowOnCpu(const Image* upload);
    // The renderer's copy of a texture, uploaded again when its pixels changed; nullptr for none.
    SDL_Texture* Upload(const TexturePtr& texture);
    void DropUnusedTextures();
    // Into `image`, reusing its pixels when the size is unchanged; empty on failure.
    void ReadCurrentTarget(int width, int height, Image& image) const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;  // the supersampled picture (GPU) or the streamed frame (CPU)
    int targetWidth_ = 0, targetHeight_ = 0;
    std::uint32_t targetFormat_ = 0;  // SDL's pixel format of the streamed frame (CPU)
    int supersample_;
    int snapshotSupersample_ = 1;
    std::unique_ptr<SoftwareRasterizer> cpu_;
    std::unique_ptr<Buffers> buffers_;
    Image lastFrame_;
    PaintedFrame painted_;  // what lastFrame_ shows (CPU path)
    // With more than one thread to paint with, frames paint while the game goes on; it paints
    // with cpu_ and into lastFrame_, so it goes first.
    std::unique_ptr<BackgroundPainter> painter_;
    Image shownFrame_;  // the frame on the output while the next one paints into lastFrame_
    // While the world stands still (CPU path): the picture of the frame's first triangles that
    // stay the same; empty while the world moves.
    Image still_;
    size_t stillTriangles_ = 0;
};

}  // namespace engine
