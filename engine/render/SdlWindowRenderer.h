#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderPath.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "nitroridge";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool vsync = true;
    RenderPath render = RenderPath::Auto;
    int supersample = 0;  // 1 or 2; 0 leaves it to the path (ChooseRenderPath)
};

// A resizable, high-DPI aware window that paints on the GPU or on the CPU, whichever the driver
// makes faster (RenderPath.h); the log says which and why. SDL video must be initialised first.
class SdlWindowRenderer : public SdlRenderer {
public:
    // Throws std::runtime_error with SDL's reason when no window or renderer can be made.
    explicit SdlWindowRenderer(const WindowSettings& settings = {});
    ~SdlWindowRenderer() override;

    void ToggleFullscreen();
    // The picture the desktop shows for the window (task bar, title bar).
    void SetIcon(const Image& icon);
    bool fullscreen() const { return fullscreen_; }
    // Keeps every frame, so that LastFrame and SavePng work. On the GPU that costs a read-back a
    // frame: for screenshots, not for play. The CPU path has the frame anyway.
    void SetKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    SDL_Window* window() const { return window_; }
    const RenderPathChoice& path() const { return choice_; }
    // The refresh rate of the window's display, 0 when the display does not say.
    int RefreshRate() const;

protected:
    void Present() override;

private:
    // A hidden window with a renderer (driver: SDL's index, -1 for its first choice); nullptr
    // leaves no window. Multisampled when asked and GL offers it.
    SDL_Renderer* Open(const WindowSettings& settings, bool multisample, int driver);
    void CloseWindow(SDL_Renderer* renderer);
    // A hidden window shown through SDL's own software renderer, no GL involved; throws when SDL
    // cannot make one.
    SDL_Renderer* OpenSoftware(const WindowSettings& settings);

    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    RenderPathChoice choice_;
};

}  // namespace engine
