#include "app/WindowApp.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <SDL.h>

#include "app/FrontEnd.h"
#include "app/HeadlessRide.h"
#include "app/ScriptedRide.h"
#include "app/ServicesPreview.h"
#include "engine/core/ApplicationPause.h"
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
#include "game/art/GameIcon.h"
#include "game/battle/BattleStart.h"
#include "game/controls/Autopilot.h"
#include "game/flow/WatchBar.h"
#include "game/replay/BestRuns.h"
#include "game/replay/Ghost.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayRider.h"
#include "game/replay/RideRecorder.h"
#include "game/replay/RideWatch.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/RiderLookup.h"
#include "scenes/Scenes.h"

using engine::Log;

namespace app {
namespace {

// Longer frames (a breakpoint, a dragged window) must not make the simulation leap.
constexpr double kMaxFrameSeconds = 0.1;
// How long a paused window sleeps between looks at its events.
constexpr int kPausedWaitMilliseconds = 100;
// Frames are paced to the display; one that does not say its rate gets this many a second.
constexpr int kDefaultRefreshRate = 60;
// A ride advances in whole frames of its frame time; past this many per pass the game falls behind
// real time rather than spiralling.
constexpr int kMaxWholeFramesPerPass = 6;
constexpr int kWindowIconPixels = 64;
// A watched run skipped with BACK runs unseen at most this many frames a pass, so the window still
// answers while it catches up.
constexpr int kSkippedFramesPerPass = 900;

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
        case SDL_MOUSEWHEEL: {
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.OnWheel({static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip});
            return;
        }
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

// Loaded at once, so that the window's first frame already shows the ride.
void StartRide(engine::Engine& engine, int level) {
    using G = game::GlobalValuesManager;
    G::isBattle = false;
    G::currentLevel = G::ClampLevel(level);
    engine::Prefs::SetInt("CurrentLevel", G::currentLevel);
    engine.LoadSceneNow(scenes::kRideScene);
}

engine::WindowSettings SettingsFor(const Options& options) {
    engine::WindowSettings settings;
    settings.title = "Nitroridge";
    settings.render = options.render;
    settings.supersample = options.supersample;
    // A benchmark counts the frames the machine can make, not those the display shows.
    settings.vsync = !options.benchmark;
    return settings;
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

struct WindowRide::Parts {
    Parts(engine::Engine& e, const Options& o, std::shared_ptr<const game::Replay> r)
        : engine(e),
          options(o),
          replay(std::move(r)),
          window(SettingsFor(o)),
          render(e.AddSystem<engine::RenderSystem>(window)),
          controllers(e.input()),
          pause(e) {}

    engine::Engine& engine;
    const Options options;
    std::shared_ptr<const game::Replay> replay;
    // Every ride is recorded: it may be the level's best run, and --record keeps the last one.
    engine::Handle<game::RideRecorder> recorder;
    std::optional<game::BestRun> ended;      // the last ride that ended, as recorded
    std::optional<game::BestRuns> bestRuns;  // where the progress is kept
    double rideStart = 0;                    // game time the ride began at
    double wholeFrameDue = 0;                // s of real time not yet run as whole frames
    engine::SdlWindowRenderer window;
    engine::RenderSystem& render;
    engine::ui::CanvasOverlay canvases;
    // Plugged in now or later; they also rumble for the game's vibrations.
    engine::SdlGameControllers controllers;
    engine::ColliderDebugView colliderView;
    engine::ApplicationPause pause;
    bool showColliders = false;
    double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 start = 0;
    Uint64 last = 0;
    long frames = 0;
    long benchmarkFrames = 0;  // the frames a benchmark runs
    bool running = true;
    bool battleJoined = false;  // the autopilot and previews are on the battle's scene
    bool screenPending = false;
    bool watching = false;       // the ride on screen is the run just made, watched again
    bool autopilotRide = false;  // the autopilot rides the ride on screen (only ever the first)

    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_WindowEvent& event);
    // Waits out the rest of the display's frame, so that a window on a display without vsync
    // does not draw frames nobody sees.
    void Pace(Uint64 frameStart) const;
    // Runs the whole frames due after dt seconds; returns how many ran.
    int RunFrames(double dt);
    void AttachRider(bool first);
    // BACK on a watched run: its rest runs undrawn up to its end.
    void SkipWatchedRun();
    void WatchRide();
    game::BestRun Recorded() const;
    float FrameTime() const;
    void WriteReplay() const;
};

WindowRide::WindowRide(engine::Engine& engine, const Options& options, std::shared_ptr<const game::Replay> replay,
                       const std::optional<std::filesystem::path>& progressFolder)
    : parts_(std::make_unique<Parts>(engine, options, std::move(replay))) {
    Parts& p = *parts_;
    if (progressFolder) p.bestRuns.emplace(*progressFolder);
    p.window.SetKeepLastFrame(options.screenshot.has_value());
    p.window.SetIcon(game::PaintGameIcon(kWindowIconPixels));
    // Layout before the first frame already sees the window's size.
    engine::Screen::SetSize(p.window.Width(), p.window.Height());
    p.render.AddOverlay(&p.canvases);
    // A window opens on the front end unless a level, a campaign or a battle was asked for.
    if (options.battle) {
        // Its scene loads at the end of the first frame: the autopilot and the previews join after it.
        game::StartBattleTrack(*options.battle);
    } else if (options.levelGiven || options.campaign || options.benchmark || options.record || options.replay ||
               options.verify) {
        StartRide(engine, options.level);
        p.AttachRider(true);
        if (options.servicesPreview) ShowServicesPreview();
    } else {
        StartFrontEnd(engine, options);
        p.screenPending = options.screen.has_value();
    }
    if (options.benchmark) p.benchmarkFrames = ScriptedRideFrames(options, game::GlobalValuesManager::currentLevel);
    p.start = p.last = SDL_GetPerformanceCounter();
}

WindowRide::~WindowRide() {
    Parts& p = *parts_;
    p.render.RemoveOverlay(&p.colliderView);
    p.render.RemoveOverlay(&p.canvases);
    p.engine.RemoveSystem<engine::RenderSystem>();
}

bool WindowRide::paused() const { return parts_->pause.paused(); }
long WindowRide::frames() const { return parts_->frames; }

void WindowRide::Parts::HandleWindow(const SDL_WindowEvent& event) {
    using Reason = engine::ApplicationPause::Reason;
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED: pause.Set(Reason::Minimised, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: pause.Set(Reason::Minimised, false); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys and buttons released while another window has focus never reach us.
            engine.input().ReleaseAll();
            pause.Set(Reason::FocusLost, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: pause.Set(Reason::FocusLost, false); break;
        default: break;
    }
}

void WindowRide::Parts::Handle(const SDL_Event& event) {
    if (controllers.HandleEvent(event)) return;
    switch (event.type) {
        case SDL_QUIT: running = false; return;
        // Phones send the application away and back.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: pause.Set(engine::ApplicationPause::Reason::Background, true); return;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: pause.Set(engine::ApplicationPause::Reason::Background, false); return;
        case SDL_WINDOWEVENT: HandleWindow(event.window); return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return;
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
            return;
        }
        default: FeedPointer(event, window, engine.input()); return;
    }
}

void WindowRide::Parts::Pace(Uint64 frameStart) const {
    const int rate = window.RefreshRate();
    const double period = 1.0 / (rate > 0 ? rate : kDefaultRefreshRate);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
    if (spent < period) std::this_thread::sleep_for(std::chrono::duration<double>(period - spent));
}

bool WindowRide::Step() {
    Parts& p = *parts_;
    SDL_Event event;
    if (p.pause.paused()) {
        // Away: wait for the window to come back instead of drawing frames nobody sees.
        if (SDL_WaitEventTimeout(&event, kPausedWaitMilliseconds)) p.Handle(event);
    }
    while (p.running && SDL_PollEvent(&event)) p.Handle(event);
    Uint64 now = SDL_GetPerformanceCounter();
    if (p.options.benchmark) {
        // Ride time, not real time: the same frames on every machine.
        if (p.frames >= p.benchmarkFrames || (p.options.autopilot && !p.options.secondsGiven && RideEnded()))
            p.running = false;
    } else if (p.options.secondsGiven && static_cast<double>(now - p.start) / p.ticksPerSecond >= p.options.seconds) {
        p.running = false;
    }
    if (!p.running) return false;
    if (p.pause.paused()) {
        // The time away is not the game's: the next frame starts from the return.
        p.last = now;
        return true;
    }
    double dt = std::min(static_cast<double>(now - p.last) / p.ticksPerSecond, kMaxFrameSeconds);
    p.last = now;
    int ran = 1;
    if (p.options.benchmark) {
        p.engine.RunFrame(p.options.frameTime);
    } else {
        ran = p.RunFrames(dt);
    }
    // The battle's scene is up once a whole frame has run (a first pass may run none).
    if (p.options.battle && !p.battleJoined && ran > 0) {
        p.battleJoined = true;
        if (p.options.autopilot) game::Autopilot::Attach(p.options.rider, p.options.seed);
        if (p.options.servicesPreview) ShowServicesPreview();
    }
    if (p.screenPending && OpenScreen(*p.options.screen)) p.screenPending = false;
    ++p.frames;
    // A benchmark shows each frame as the next one is drawn, so that painting overlaps the game.
    if (!p.options.benchmark) {
        p.window.Finish();
        p.Pace(now);
    }
    return true;
}

// Rides run on whole frames of a fixed frame time, so that each can be had again exactly from its
// replay; a pass that catches up draws only its last frame.
int WindowRide::Parts::RunFrames(double dt) {
    if (game::RideWatch::Hurrying()) SkipWatchedRun();
    const float frameTime = FrameTime();
    wholeFrameDue += dt;
    const int due = std::min(kMaxWholeFramesPerPass, static_cast<int>(wholeFrameDue / frameTime));
    for (int ran = 0; ran < due; ++ran) {
        render.SetDrawing(ran + 1 == due);
        engine.RunFrame(frameTime);
        wholeFrameDue -= frameTime;
        WatchRide();
    }
    render.SetDrawing(true);
    if (wholeFrameDue >= frameTime) wholeFrameDue = 0;
    return due;
}

void WindowRide::Parts::SkipWatchedRun() {
    const float frameTime = FrameTime();
    render.SetDrawing(false);
    for (int ran = 0; ran < kSkippedFramesPerPass && game::RideWatch::Hurrying() && !RideEnded(); ++ran) {
        engine.RunFrame(frameTime);
        WatchRide();
    }
    render.SetDrawing(true);
    wholeFrameDue = 0;
}

float WindowRide::Parts::FrameTime() const {
    if (watching) return game::RideWatch::Run()->frameTime;
    return replay ? replay->frameTime : options.frameTime;
}

void WindowRide::Parts::AttachRider(bool first) {
    recorder = &game::RideRecorder::Attach();
    ended.reset();
    watching = !first && game::RideWatch::Requested();
    if (watching) {
        // The run just made rides again: no ghost, and it is not a new run to keep or offer.
        game::PutUpWatchBar(game::RideWatch::Begin());
        autopilotRide = game::RideWatch::Run()->pressPoint == game::PressPoint::Autopilot;
        rideStart = engine.time().time;
        return;
    }
    game::RideWatch::Offer(nullptr);
    game::RideWatch::NoteRideStart();
    autopilotRide = first && !replay && options.autopilot;
    if (first && replay) {
        game::ReplayRider::Attach(replay);
    } else if (first && options.autopilot) {
        game::Autopilot::Attach(options.rider, options.seed);
    }
    // Battles have no best run: the opponents are not in the replay.
    if (!replay && bestRuns && !game::GlobalValuesManager::isBattle) {
        if (auto best = bestRuns->Load(game::GlobalValuesManager::currentLevel))
            game::Ghost::Attach(std::make_shared<const game::BestRun>(std::move(*best)));
    }
    rideStart = engine.time().time;
}

// A ride that ends may be the level's best run; a new ride (the restart and next-level buttons load
// the ride scene again) is recorded from its first frame.
void WindowRide::Parts::WatchRide() {
    using G = game::GlobalValuesManager;
    if (G::isBattle) return;
    if (!recorder) {
        if (game::riders::PlayerUnit()) AttachRider(false);
        return;
    }
    if (ended || !RideEnded()) return;
    ended = Recorded();
    if (watching) return;
    game::RideWatch::Offer(std::make_shared<const game::Replay>(ended->replay));
    if (!replay && bestRuns) bestRuns->Offer(*ended);
}

game::BestRun WindowRide::Parts::Recorded() const {
    game::BestRun run{recorder->replay(), recorder->ghost()};
    const RideSummary summary = SummariseRide(rideStart);
    game::Replay& out = run.replay;
    out.gameVersion = game::GameVersion();
    out.level = summary.level;
    out.seed = options.seed;
    out.bike = game::GlobalValuesManager::EffectiveBikeId();
    out.pressPoint = replay          ? replay->pressPoint
                     : autopilotRide ? game::PressPoint::Autopilot
                                     : game::PressPoint::Panel;
    out.frameTime = replay ? replay->frameTime : options.frameTime;
    out.recorded = {summary.result, summary.reason, summary.time, summary.x, summary.left};
    return run;
}

void WindowRide::Parts::WriteReplay() const {
    if (!ended && !recorder) {
        Log::Error(Log::Cat("record: no ride was recorded; ", options.record->string(), " is not written"));
        return;
    }
    const game::BestRun run = ended ? *ended : Recorded();
    game::WriteReplayFile(*options.record, run.replay);
    Log::Info(Log::Cat("record: ", options.record->string()));
}

int WindowRide::Finish() {
    Parts& p = *parts_;
    if (p.options.record) p.WriteReplay();
    p.window.Finish();
    double seconds = static_cast<double>(SDL_GetPerformanceCounter() - p.start) / p.ticksPerSecond;
    Log::Info(Log::Cat("window: ", p.frames, " frames in ", seconds, " s"));
    if (p.options.benchmark) std::printf("%s\n", FormatBenchmark(p.frames, seconds).c_str());
    if (p.options.screenshot) {
        if (!p.window.SavePng(*p.options.screenshot)) return 1;
        Log::Info(Log::Cat("screenshot: ", p.options.screenshot->string()));
    }
    return 0;
}

bool WindowRide::SaveFrame(const std::filesystem::path& file) const { return parts_->window.SavePng(file); }

std::optional<game::ReplayResult> WindowRide::LastResult() const {
    if (!parts_->ended) return std::nullopt;
    return parts_->ended->replay.recorded;
}

int RunWindowRide(engine::Engine& engine, const Options& options, std::shared_ptr<const game::Replay> replay,
                  const std::optional<std::filesystem::path>& progressFolder) {
    WindowRide ride(engine, options, std::move(replay), progressFolder);
    while (ride.Step()) {
    }
    return ride.Finish();
}

}  // namespace app
