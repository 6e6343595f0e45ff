#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Keyboard state by key name ("a", "space", "left shift" ...). The platform layer reports key
// events between frames; a press or release counts for the whole next frame.
class InputState {
public:
    void OnKeyEvent(std::string_view key, bool down);
    // Called at the start of every frame.
    void BeginFrame();

    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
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
};

// Static view of the current engine's input, for game code.
class Input {
public:
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
};

}  // namespace engine
