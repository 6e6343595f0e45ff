#pragma once

#include <filesystem>

#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/TriangleBatch.h"

namespace engine {

// Draws a frame's screen triangles somewhere: a window, or a picture in memory.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The output in pixels (drawable pixels on a high-DPI screen); batches are laid out for it.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Clears to `clear`, paints the batch in order and shows the result. The result may still be
    // painting when it returns: it is shown by the next DrawFrame or Finish, whichever comes first.
    virtual void DrawFrame(const TriangleBatch& batch, Color clear) = 0;
    // Shows the last frame drawn once it is painted, if it is not on the output yet.
    virtual void Finish() {}
    // The last frame as drawn (waiting for its paint); empty when the renderer does not keep its frames.
    virtual const Image& LastFrame() const = 0;
    bool SavePng(const std::filesystem::path& path) const { return engine::SavePng(LastFrame(), path); }

    // Paints a batch laid out for width × height into a picture of that size, leaving the output
    // alone: camera snapshots.
    virtual Image RenderToImage(const TriangleBatch& batch, Color clear, int width, int height) = 0;
};

}  // namespace engine
