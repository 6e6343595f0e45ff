#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "nitroridge";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool vsync = true;
    int supersample = 2;
};

// A resizable, high-DPI aware window. SDL video must be initialised first.
class SdlWindowRenderer : public SdlRenderer {
public:
    // Throws std::runtime_error with SDL's reason when no window or renderer can be made.
    explicit SdlWindowRenderer(const WindowSettings& settings = {});
    ~SdlWindowRenderer() override;

    void ToggleFullscreen();
    // The picture the desktop shows for the window (task bar, title bar).
    void SetIcon(const Image& icon);
    bool fullscreen() const { return fullscreen_; }
    // Reads every frame back before it is shown, so that LastFrame and SavePng work. Costs a
    // read-back per frame: for screenshots, not for play.
    void SetKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    SDL_Window* window() const { return window_; }

protected:
    void Present() override;

private:
    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace engine
