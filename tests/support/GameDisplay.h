#pragma once

#include <memory>
#include <string>

namespace support {

// The game's window system on a virtual X server of its own, for the life of a test: DISPLAY points
// at it (and no Wayland), the leak checker looks away from the system's X, D-Bus and GL libraries
// (they keep allocations past SDL_Quit that cannot be told from ours), and the game's display is
// open. A test skips when Xvfb is not installed and fails when the display did not come up.
class GameDisplay {
public:
    GameDisplay();
    ~GameDisplay();
    GameDisplay(const GameDisplay&) = delete;
    GameDisplay& operator=(const GameDisplay&) = delete;

    static bool Installed();
    // Empty once the window system is open, else why not.
    const std::string& problem() const { return problem_; }

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::string problem_;
};

}  // namespace support
