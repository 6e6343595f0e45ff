#include "engine/render/SdlWindowRenderer.h"

#include <cstdlib>
#include <stdexcept>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// What SDL's renderer is, and for a GL one which driver draws behind it.
RenderDriver Describe(SDL_Renderer* renderer) {
    RenderDriver driver;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return driver;
    driver.name = info.name ? info.name : "";
    driver.sdlSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (driver.name.rfind("opengl", 0) == 0) {
        // The renderer's context is current; glGetString needs no GL headers.
        constexpr unsigned kGlRenderer = 0x1F01;
        using GetString = const unsigned char* (*)(unsigned);
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            if (const unsigned char* name = getString(kGlRenderer))
                driver.glRenderer = reinterpret_cast<const char*>(name);
        }
    }
    return driver;
}

int DriverIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) return i;
    }
    return -1;
}

std::string Describe(const RenderPathChoice& choice, const RenderDriver& driver, int threads, bool beside) {
    const std::string samples = Log::Cat(choice.supersample, "x", choice.supersample, " samples a pixel");
    if (choice.path == RenderPath::Cpu) {
        return Log::Cat("window: drawing on the CPU at ", samples, " with ", threads, " thread",
                        threads == 1 ? "" : "s", beside ? " beside the game's" : "", ", shown through SDL's ",
                        driver.name, " renderer: ", choice.reason);
    }
    const std::string edges = choice.multisample ? Log::Cat(kGpuMultisamples, "x multisampling") : samples;
    return Log::Cat("window: drawing on the GPU through SDL's ", driver.name, " renderer at ", edges, ": ",
                    choice.reason);
}

}  // namespace

SDL_Renderer* SdlWindowRenderer::Open(const WindowSettings& settings, bool multisample, int driver) {
    // GL picks a window's pixel format, multisampled or not, when the window is made.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? kGpuMultisamples : 0);
    const Uint32 windowFlags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | (multisample ? SDL_WINDOW_OPENGL : 0);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, windowFlags);
    if (!window_) return nullptr;
    const Uint32 flags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, driver, flags);
    if (!renderer && !multisample) {
        // No GPU driver: SDL's own rasteriser can still show what we paint.
        Log::Warn(Log::Cat("window: no accelerated renderer (", SDL_GetError(), "); drawing in software"));
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    return renderer;
}

void SdlWindowRenderer::CloseWindow(SDL_Renderer* renderer) {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

SDL_Renderer* SdlWindowRenderer::OpenSoftware(const WindowSettings& settings) {
    // Else SDL backs the window's pixels with a GL texture again, and the software driver copies them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        const std::string why = SDL_GetError();
        CloseWindow(nullptr);
        throw std::runtime_error("window renderer: " + why);
    }
    return renderer;
}

SdlWindowRenderer::SdlWindowRenderer(const WindowSettings& settings) : SdlRenderer(1) {
    if (std::optional<RenderPathChoice> known = CpuPathWithoutGl(
            settings.render, settings.supersample, std::getenv("LIBGL_ALWAYS_SOFTWARE"), HasGpuDevice())) {
        // Our frame only needs copying to the window: no GL is loaded to learn what we know.
        choice_ = *known;
        SDL_Renderer* renderer = OpenSoftware(settings);
        Attach(renderer);
        PaintOnCpu(choice_.supersample);
        Log::Info(Describe(choice_, Describe(renderer), cpuThreads(), paintsBeside()));
        SDL_ShowWindow(window_);
        return;
    }
    SDL_Renderer* renderer = Open(settings, false, -1);
    if (!renderer) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    RenderDriver driver = Describe(renderer);
    choice_ = ChooseRenderPath(settings.render, settings.supersample, driver);
    if (choice_.multisample) {
        CloseWindow(renderer);
        renderer = Open(settings, true, DriverIndex(driver.name));
        int samples = 0;
        if (renderer) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        if (samples < 2) {
            CloseWindow(renderer);
            renderer = Open(settings, false, -1);
            if (!renderer) throw std::runtime_error(std::string("window: ") + SDL_GetError());
            choice_.multisample = false;
            choice_.supersample = 2;
            choice_.reason += "; GL offers no multisampling here";
        }
        driver = Describe(renderer);
    }
    if (choice_.path == RenderPath::Cpu && !driver.sdlSoftware) {
        // Our frame only needs copying to the window: SDL's own renderer does that without GL. A
        // window has one renderer at a time.
        SDL_DestroyRenderer(renderer);
        // Else SDL backs the window's pixels with a GL texture again, and the software driver copies them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) renderer = SDL_CreateRenderer(window_, DriverIndex(driver.name), SDL_RENDERER_ACCELERATED);
        if (!renderer) throw std::runtime_error(std::string("window renderer: ") + SDL_GetError());
        driver = Describe(renderer);
    }
    Attach(renderer);
    if (choice_.path == RenderPath::Cpu) {
        PaintOnCpu(choice_.supersample);
    } else {
        SetSupersample(choice_.supersample);
        // Snapshots go through a texture, which is never multisampled.
        if (choice_.multisample) SetSnapshotSupersample(2);
    }
    Log::Info(Describe(choice_, driver, cpuThreads(), paintsBeside()));
    SDL_ShowWindow(window_);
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

int SdlWindowRenderer::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlWindowRenderer::ToggleFullscreen() {
    // Desktop fullscreen keeps the screen's mode, so switching is instant and the output resizes.
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
        fullscreen_ = !fullscreen_;
}

void SdlWindowRenderer::Present() { SDL_RenderPresent(sdl()); }

}  // namespace engine
