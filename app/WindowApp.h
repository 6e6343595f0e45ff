#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}
namespace game {
struct Replay;
struct ReplayResult;
}  // namespace game

namespace app {

// True when a display is configured (DISPLAY or WAYLAND_DISPLAY) and SDL video starts on it.
// On true SDL video stays up until CloseDisplay.
bool OpenDisplay();
void CloseDisplay();

// The ride in a window, one pass of the loop at a time: the window's events, then as many whole
// frames of the frame time as the real time since the last pass holds (at most 0.1 s of it), so
// that every ride is recorded and can be replayed exactly; an ended ride that beats the level's
// best run is kept, and the best run's ghost rides along. While the window is minimised, without the
// focus or in the background the application is paused: the engine hears of it, no frame runs and
// the time away is not counted. Game controllers ride too; F11 toggles fullscreen, F3 the collider
// outlines. Needs OpenDisplay.
class WindowRide {
public:
    // With a replay, the replay rides instead of the player or the autopilot. With the folder of the
    // saved progress, the levels' best runs are kept there and their ghosts ride along.
    WindowRide(engine::Engine& engine, const Options& options, std::shared_ptr<const game::Replay> replay = nullptr,
               const std::optional<std::filesystem::path>& progressFolder = std::nullopt);
    ~WindowRide();
    WindowRide(const WindowRide&) = delete;
    WindowRide& operator=(const WindowRide&) = delete;

    // One pass; false once the window closed or --seconds of real time passed.
    bool Step();
    bool paused() const;
    long frames() const;
    // Ends the ride: with --screenshot writes the last frame as a PNG, with --record the replay.
    // Returns the exit code.
    int Finish();
    // The frame drawn last as a PNG, now (with --screenshot given, the window keeps its frames).
    bool SaveFrame(const std::filesystem::path& file) const;
    // The result of the last ride that ended, as its replay records it; none while it rides.
    std::optional<game::ReplayResult> LastResult() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Rides the chosen level in a window until the window closes or --seconds of real time pass.
// Returns the process exit code.
int RunWindowRide(engine::Engine& engine, const Options& options, std::shared_ptr<const game::Replay> replay = nullptr,
                  const std::optional<std::filesystem::path>& progressFolder = std::nullopt);

}  // namespace app
