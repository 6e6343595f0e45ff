#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Game controllers by id, their buttons and axes by name: the platform's names in lower case
// ("a", "b", "x", "y", "leftshoulder", "dpup" ...; axes "leftx", "lefty", "lefttrigger" ...).
// Sticks run from -1 to 1 (y grows downwards), triggers from 0 to 1. Like keys, what the platform
// reports between frames counts from the next frame on; a query looks at every controller.
class GameControllerState {
public:
    void OnConnected(int id);
    // A controller that goes lets go of everything it held.
    void OnDisconnected(int id);
    void OnButton(int id, std::string_view button, bool down);
    void OnAxis(int id, std::string_view axis, float value);
    // Called at the start of every frame.
    void BeginFrame();
    // Lets go of every button and centres every axis (the window lost focus).
    void ReleaseAll();

    int Count() const;
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    // The value farthest from rest among the controllers; 0 without one.
    float GetAxis(std::string_view axis) const;

private:
    struct ButtonState {
        bool held = false;
        bool pressedThisFrame = false;
    };
    struct Controller {
        int id = 0;
        std::unordered_map<std::string, ButtonState> buttons;
        std::unordered_map<std::string, float> axes;
    };
    enum class EventKind { Connected, Disconnected, Button, Axis };
    struct Event {
        EventKind kind;
        int id;
        std::string name;
        float value;  // axis value, or 1 for a button going down
    };
    Controller* Find(int id);
    Controller& FindOrAdd(int id);

    std::vector<Controller> controllers_;
    std::vector<Event> pending_;
};

}  // namespace engine
