/*
 * Feeds SDL's game controller events into the input state and makes the opened controllers rumble.
 * The constructor starts SDL's subsystem and registers the rumble hook; if the start fails, no
 * hook is set and the destructor has nothing to undo. Plug and unplug events add and remove
 * handles in open_, while button and axis events go straight to the input state under SDL's names.
 * Rumble walks the same open_ list.
 */
#include "engine/input/SdlGameControllers.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// A raw 32767 becomes 1, and the lowest raw value, -32768, lands a hair beyond -1.
constexpr float kAxisScale = 1.0f / 32767.0f;  // SDL's axis range to -1..1

}  // namespace

SdlGameControllers::SdlGameControllers(InputState& input) : input_(input) {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_) {
        Log::Warn(Log::Cat("no game controllers: ", SDL_GetError()));
        return;
    }
    // The hook captures this, so it must not outlive the object; the destructor clears it.
    Haptics::SetBackend([this](long long milliseconds) { Rumble(milliseconds); });
}

SdlGameControllers::~SdlGameControllers() {
    if (!subsystem_) return;
    // The hook goes first, so that no rumble request can reach a closed handle. The handles are
    // closed before the subsystem they belong to shuts down.
    Haptics::SetBackend(nullptr);
    for (const OpenController& open : open_) SDL_GameControllerClose(open.controller);
    open_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGameControllers::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        // SDL puts a device index in which when a controller is added, but an instance id when it
        // is removed. That is why Open and Close take different numbers.
        case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            // SDL gives null for a button it has no name for. Such an event is dropped, yet still
            // counts as handled.
            if (name) input_.controllers().OnButton(event.cbutton.which, name, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name =
                SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis));
            if (name)
                input_.controllers().OnAxis(event.caxis.which, name,
                                            static_cast<float>(event.caxis.value) * kAxisScale);
            return true;
        }
        default: return false;
    }
}

void SdlGameControllers::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warn(Log::Cat("game controller ", deviceIndex, " did not open: ", SDL_GetError()));
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A controller present at start can be announced twice.
    if (std::any_of(open_.begin(), open_.end(), [id](const OpenController& o) { return o.instanceId == id; })) {
        // SDL counts the opens of a device, so this close gives back just the second reference and
        // the stored handle stays valid.
        SDL_GameControllerClose(controller);
        return;
    }
    open_.push_back({id, controller});
    input_.controllers().OnConnected(id);
    const char* name = SDL_GameControllerName(controller);
    Log::Info(Log::Cat("game controller connected: ", name ? name : "unnamed"));
}

void SdlGameControllers::Close(int instanceId) {
    // Whatever it held is let go, also when it was never opened here.
    input_.controllers().OnDisconnected(instanceId);
    auto it = std::find_if(open_.begin(), open_.end(),
                           [instanceId](const OpenController& o) { return o.instanceId == instanceId; });
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->controller);
    open_.erase(it);
    Log::Info("game controller disconnected");
}

void SdlGameControllers::Rumble(long long milliseconds) {
    // Clamping before the cast keeps a negative time from wrapping to a huge unsigned one: -5
    // becomes 0 and returns below, 15000 becomes 10000.
    const auto duration = static_cast<Uint32>(std::clamp(milliseconds, 0LL, kMaxRumbleMs));
    if (duration == 0) return;
    for (const OpenController& open : open_) {
        // A controller without motors says so; that is no fault.
        SDL_GameControllerRumble(open.controller, kRumbleLowFrequency, kRumbleHighFrequency, duration);
    }
}

}  // namespace engine
