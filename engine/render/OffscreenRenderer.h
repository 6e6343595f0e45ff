#pragma once

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

// Draws into a picture in memory with SDL's software renderer: screenshots of headless rides,
// tests and benchmarks. Needs no display and no SDL video.
class OffscreenRenderer : public SdlRenderer {
public:
    // Throws std::runtime_error when SDL cannot make the surface.
    OffscreenRenderer(int width, int height, int supersample = 2);
    ~OffscreenRenderer() override;

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
