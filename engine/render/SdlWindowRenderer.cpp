#include "engine/render/SdlWindowRenderer.h"

#include <stdexcept>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

SdlWindowRenderer::SdlWindowRenderer(const WindowSettings& settings) : SdlRenderer(settings.supersample) {
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    Uint32 flags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer) {
        // No GPU driver: SDL's own rasteriser draws the same triangles.
        Log::Warn(Log::Cat("window: no accelerated renderer (", SDL_GetError(), "); drawing in software"));
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("window renderer: " + reason);
    }
    Attach(renderer);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        Log::Info(Log::Cat("window: drawing with SDL's ", info.name, " renderer"));
        // On the CPU four times the fill costs the frame rate; plain edges are the better trade.
        if (info.flags & SDL_RENDERER_SOFTWARE) SetSupersample(1);
    }
}

SdlWindowRenderer::~SdlWindowRenderer() {
    DestroyRenderer();
    SDL_DestroyWindow(window_);
}

void SdlWindowRenderer::SetIcon(const Image& icon) {
    if (icon.empty()) return;
    // RGBA bytes in memory order, whatever the machine's byte order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindowRenderer::ToggleFullscreen() {
    // Desktop fullscreen keeps the screen's mode, so switching is instant and the output resizes.
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
        fullscreen_ = !fullscreen_;
}

void SdlWindowRenderer::Present() { SDL_RenderPresent(sdl()); }

}  // namespace engine
