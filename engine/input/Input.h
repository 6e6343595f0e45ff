#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/GameControllers.h"

namespace engine {

// Keyboard state by key name ("a", "space", "left shift" ...), and the game controllers. The
// platform layer reports key events between frames; a press or release counts for the whole next
// frame.
class InputState {
public:
    GameControllerState& controllers() { return controllers_; }
    const GameControllerState& controllers() const { return controllers_; }

    void OnKeyEvent(std::string_view key, bool down);
    // Called at the start of every frame.
    void BeginFrame();

    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    // Keys and controllers alike.
    void ReleaseAll();

private:
    struct KeyState {
        bool held = false;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
    };
    struct Event {
        std::string key;
        bool down;
    };
    const KeyState* Find(std::string_view key) const;

    std::unordered_map<std::string, KeyState> keys_;
    std::vector<Event> pending_;
    GameControllerState controllers_;
};

// Static view of the current engine's input, for game code.
class Input {
public:
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // The current engine's game controllers.
    static const GameControllerState& Controllers();
};

}  // namespace engine
