#pragma once

#include <vector>

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name for SDL_GameController

namespace engine {

class InputState;

// SDL's game controllers for a window run: opens each controller as it is plugged in (those
// present at start arrive the same way), passes its buttons and axes on to the input state under
// SDL's names, and lets the controllers rumble for the Haptics hook while it lives.
class SdlGameControllers {
public:
    // Rumble strength of the two motors, out of 65535.
    static constexpr unsigned kRumbleLowFrequency = 0xC000;
    static constexpr unsigned kRumbleHighFrequency = 0xC000;
    static constexpr long long kMaxRumbleMs = 10000;

    explicit SdlGameControllers(InputState& input);
    ~SdlGameControllers();
    SdlGameControllers(const SdlGameControllers&) = delete;
    SdlGameControllers& operator=(const SdlGameControllers&) = delete;

    // True when the event was about a game controller.
    bool HandleEvent(const SDL_Event& event);
    // Every open controller rumbles that long.
    void Rumble(long long milliseconds);
    int OpenCount() const { return static_cast<int>(open_.size()); }

private:
    void Open(int deviceIndex);
    void Close(int instanceId);

    InputState& input_;
    bool subsystem_ = false;
    struct OpenController {
        int instanceId;
        _SDL_GameController* controller;
    };
    std::vector<OpenController> open_;
};

}  // namespace engine
