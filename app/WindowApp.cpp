#include "app/WindowApp.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "app/ServicesPreview.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlGameControllers.h"
#include "engine/physics/ColliderDebugView.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasOverlay.h"
#include "game/controls/Autopilot.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"

using engine::Log;

namespace app {
namespace {

// Longer frames (a breakpoint, a dragged window) must not make the simulation leap.
constexpr double kMaxFrameSeconds = 0.1;

bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The engine's key names: SDL's names in lower case ("a", "space", "left", "f11", "left shift").
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// SDL reports the mouse in window points from the top-left; the interface wants drawable pixels
// from the bottom-left (they differ on a high-DPI screen).
engine::Vec2 MouseToScreen(const engine::SdlWindowRenderer& window, int x, int y) {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window.window(), &pointsW, &pointsH);
    const float sx = pointsW > 0 ? static_cast<float>(window.Width()) / static_cast<float>(pointsW) : 1;
    const float sy = pointsH > 0 ? static_cast<float>(window.Height()) / static_cast<float>(pointsH) : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(window.Height()) - static_cast<float>(y) * sy};
}

// Fingers come normalised to the window, from the top-left.
engine::Vec2 FingerToScreen(const engine::SdlWindowRenderer& window, float x, float y) {
    return {x * static_cast<float>(window.Width()), (1 - y) * static_cast<float>(window.Height())};
}

void FeedPointer(const SDL_Event& event, const engine::SdlWindowRenderer& window, engine::InputState& input) {
    constexpr int kMouse = engine::InputState::kMousePointerId;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as fingers too; their mouse copies would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            const engine::Vec2 p = MouseToScreen(window, event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.OnPointerDown(kMouse, p);
            } else {
                input.OnPointerUp(kMouse, p);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.OnPointerMove(kMouse, MouseToScreen(window, event.motion.x, event.motion.y));
            return;
        case SDL_FINGERDOWN:
            input.OnFingerDown(event.tfinger.fingerId, FingerToScreen(window, event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERMOTION:
            input.OnFingerMove(event.tfinger.fingerId, FingerToScreen(window, event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERUP:
            input.OnFingerUp(event.tfinger.fingerId, FingerToScreen(window, event.tfinger.x, event.tfinger.y));
            return;
        default: return;
    }
}

void StartRide(engine::Engine& engine, int level) {
    using G = game::GlobalValuesManager;
    G::isBattle = false;
    G::currentLevel = G::ClampLevel(level);
    engine::Prefs::SetInt("CurrentLevel", G::currentLevel);
    engine.LoadScene(scenes::kRideScene);
}

}  // namespace

bool OpenDisplay() {
    if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warn(Log::Cat("no window: ", SDL_GetError()));
        return false;
    }
    return true;
}

// SDL_Quit rather than closing video alone: it also shuts down D-Bus, which otherwise leaks.
void CloseDisplay() { SDL_Quit(); }

int RunWindowRide(engine::Engine& engine, const Options& options) {
    engine::SdlWindowRenderer window;
    window.SetKeepLastFrame(options.screenshot.has_value());
    engine::RenderSystem render(window);
    // Layout before the first frame already sees the window's size.
    engine::Screen::SetSize(window.Width(), window.Height());
    engine::ui::CanvasOverlay canvases;
    render.AddOverlay(&canvases);
    engine.AddSystem(&render);
    // Plugged in now or later; they also rumble for the game's vibrations.
    engine::SdlGameControllers controllers(engine.input());
    engine::ColliderDebugView colliderView;
    bool showColliders = false;
    StartRide(engine, options.level);

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    long frames = 0;
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (controllers.HandleEvent(event)) continue;
            if (event.type == SDL_QUIT) {
                running = false;
            } else if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && !event.key.repeat) {
                bool down = event.type == SDL_KEYDOWN;
                std::string name = KeyName(event.key.keysym.sym);
                if (down && name == "f11") window.ToggleFullscreen();
                if (down && name == "f3") {
                    showColliders = !showColliders;
                    if (showColliders) {
                        render.AddOverlay(&colliderView);
                    } else {
                        render.RemoveOverlay(&colliderView);
                    }
                }
                engine.input().OnKeyEvent(name, down);
            } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys and buttons released while another window has focus never reach us.
                engine.input().ReleaseAll();
            } else {
                FeedPointer(event, window, engine.input());
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::min(static_cast<double>(now - last) / ticksPerSecond, kMaxFrameSeconds);
        last = now;
        engine.RunFrame(static_cast<float>(dt));
        // The ride scene is there after the first frame.
        if (options.autopilot && frames == 0) game::Autopilot::Attach(options.rider, options.seed);
        ++frames;
        // The ride scene loads at the end of the first frame.
        if (frames == 1 && options.servicesPreview) ShowServicesPreview();
        if (options.secondsGiven && static_cast<double>(now - start) / ticksPerSecond >= options.seconds)
            running = false;
    }
    render.RemoveOverlay(&colliderView);
    engine.RemoveSystem(&render);
    render.RemoveOverlay(&canvases);
    double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
    Log::Info(Log::Cat("window: ", frames, " frames in ", seconds, " s"));

    if (options.screenshot) {
        if (!window.SavePng(*options.screenshot)) return 1;
        Log::Info(Log::Cat("screenshot: ", options.screenshot->string()));
    }
    return 0;
}

}  // namespace app
