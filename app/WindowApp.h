#pragma once

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

// True when a display is configured (DISPLAY or WAYLAND_DISPLAY) and SDL video starts on it.
// On true SDL video stays up until CloseDisplay.
bool OpenDisplay();
void CloseDisplay();

// Rides the chosen level in a window at the measured frame time, capped at 0.1 s, until the
// window closes or --seconds of real time pass. Game controllers ride too; F11 toggles
// fullscreen, F3 the collider outlines. With --screenshot the last frame is written as a PNG.
// Returns the process exit code.
int RunWindowRide(engine::Engine& engine, const Options& options);

}  // namespace app
