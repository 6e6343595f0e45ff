#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

// True when a display is configured (DISPLAY or WAYLAND_DISPLAY) and SDL video starts on it.
// On true SDL video stays up until CloseDisplay.
bool OpenDisplay();
void CloseDisplay();

// The ride in a window, one pass of the loop at a time: the window's events, then a frame at the
// measured frame time, capped at 0.1 s. While the window is minimised, without the focus or in
// the background the application is paused: the engine hears of it, no frame runs and the time
// away is not counted. Game controllers ride too; F11 toggles fullscreen, F3 the collider
// outlines. Needs OpenDisplay.
class WindowRide {
public:
    WindowRide(engine::Engine& engine, const Options& options);
    ~WindowRide();
    WindowRide(const WindowRide&) = delete;
    WindowRide& operator=(const WindowRide&) = delete;

    // One pass; false once the window closed or --seconds of real time passed.
    bool Step();
    bool paused() const;
    long frames() const;
    // Ends the ride: with --screenshot writes the last frame as a PNG. Returns the exit code.
    int Finish();
    // The frame drawn last as a PNG, now (with --screenshot given, the window keeps its frames).
    bool SaveFrame(const std::filesystem::path& file) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Rides the chosen level in a window until the window closes or --seconds of real time pass.
// Returns the process exit code.
int RunWindowRide(engine::Engine& engine, const Options& options);

}  // namespace app
