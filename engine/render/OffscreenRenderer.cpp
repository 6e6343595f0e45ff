#include "engine/render/OffscreenRenderer.h"

#include <stdexcept>
#include <string>

#include <SDL.h>

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height, int supersample) : SdlRenderer(supersample) {
    if (width <= 0 || height <= 0) throw std::runtime_error("offscreen renderer: the size must be positive");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("offscreen renderer: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("offscreen renderer: ") + SDL_GetError());
    }
    Attach(renderer);
    keepLastFrame_ = true;
}

OffscreenRenderer::~OffscreenRenderer() {
    DestroyRenderer();
    SDL_FreeSurface(surface_);
}

}  // namespace engine
