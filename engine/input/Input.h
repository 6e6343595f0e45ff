#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/GameControllers.h"

namespace engine {

// One pointer event as the platform reported it. Positions are screen pixels, origin bottom-left.
struct PointerInput {
    enum class Phase { Down, Move, Up };
    int pointerId;
    Phase phase;
    Vec2 position;
};

// A pointer as it stands this frame.
struct PointerState {
    int pointerId = 0;
    Vec2 position;
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// Keyboard state by key name ("a", "space", "left shift" ...) and pointers: the mouse (pointer
// id -1) and touch fingers (ids from 0, the lowest free one per new finger). The platform layer
// (or a test) reports events between frames; a press or release counts for the whole next frame,
// and the frame's pointer events stay in order for the interface to replay. The game controllers
// keep their own state.
class InputState {
public:
    static constexpr int kMousePointerId = -1;
    GameControllerState& controllers() { return controllers_; }
    const GameControllerState& controllers() const { return controllers_; }

    void OnKeyEvent(std::string_view key, bool down);
    void OnPointerDown(int pointerId, Vec2 position);
    void OnPointerMove(int pointerId, Vec2 position);
    void OnPointerUp(int pointerId, Vec2 position);
    // Touch fingers by the device's finger id, mapped to pointer ids from 0.
    void OnFingerDown(std::int64_t finger, Vec2 position);
    void OnFingerMove(std::int64_t finger, Vec2 position);
    void OnFingerUp(std::int64_t finger, Vec2 position);
    // The mouse wheel turned by notches: positive away from the user (up) or to the right.
    void OnWheel(Vec2 notches);
    // Called at the start of every frame.
    void BeginFrame();
    // The wheel's notches reported for this frame.
    Vec2 wheel() const { return wheel_; }

    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    // Releases held keys, pointers and controllers (focus lost).
    void ReleaseAll();

    // This frame's pointer events in the order they came.
    const std::vector<PointerInput>& pointerEvents() const { return frameEvents_; }
    // Pointers held now or released this frame, by id.
    const std::map<int, PointerState>& pointers() const { return pointers_; }
    const PointerState* FindPointer(int pointerId) const;
    // The mouse position, or the last place a pointer was seen.
    Vec2 lastPointerPosition() const { return lastPosition_; }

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
    std::vector<PointerInput> pendingPointers_;
    std::vector<PointerInput> frameEvents_;
    std::map<int, PointerState> pointers_;
    std::map<std::int64_t, int> fingerIds_;
    Vec2 lastPosition_{};
    Vec2 wheel_{};
    Vec2 pendingWheel_{};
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

    // The primary pointer: mouse button 0 is the mouse, held, pressed or released this frame;
    // a touch screen's first finger counts as the mouse too.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    // Fingers held now.
    static int touchCount();
};

}  // namespace engine
