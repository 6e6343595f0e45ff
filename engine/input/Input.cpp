/*
 * Queues key, pointer, finger and wheel events as they arrive and turns them into per-frame state
 * in BeginFrame, which must run once a frame before the queries. Fingers are mapped to small
 * pointer ids and then share the pointer path. The static Input functions read the current
 * engine's InputState and present mouse and touch as a single mouse.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine {

void InputState::OnKeyEvent(std::string_view key, bool down) { pending_.push_back({std::string(key), down}); }

void InputState::OnPointerDown(int pointerId, Vec2 position) {
    pendingPointers_.push_back({pointerId, PointerInput::Phase::Down, position});
}
void InputState::OnPointerMove(int pointerId, Vec2 position) {
    pendingPointers_.push_back({pointerId, PointerInput::Phase::Move, position});
}
void InputState::OnPointerUp(int pointerId, Vec2 position) {
    pendingPointers_.push_back({pointerId, PointerInput::Phase::Up, position});
}

// Gives the finger the lowest free id: with 0 and 2 taken it gets 1. A second down for a finger
// already on the screen is ignored.
void InputState::OnFingerDown(std::int64_t finger, Vec2 position) {
    if (fingerIds_.contains(finger)) return;
    int id = 0;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [f, used] : fingerIds_) {
            if (used == id) {
                taken = true;
                // The map is ordered by finger, not by id, so the scan starts over for each
                // candidate; an entry already passed may hold the new id.
                ++id;
                break;
            }
        }
    }
    fingerIds_[finger] = id;
    OnPointerDown(id, position);
}

void InputState::OnFingerMove(std::int64_t finger, Vec2 position) {
    auto it = fingerIds_.find(finger);
    // Moves of a finger that never went down, or that ReleaseAll has forgotten, are dropped.
    if (it != fingerIds_.end()) OnPointerMove(it->second, position);
}

void InputState::OnFingerUp(std::int64_t finger, Vec2 position) {
    auto it = fingerIds_.find(finger);
    if (it == fingerIds_.end()) return;
    // The release is queued before the erase because it needs the id. The id is free again at
    // once, and queue order keeps a new finger's press behind this release.
    OnPointerUp(it->second, position);
    fingerIds_.erase(it);
}

void InputState::OnWheel(Vec2 notches) { pendingWheel_ += notches; }

void InputState::BeginFrame() {
    // Notches are summed between frames and handed over once, so a frame without wheel events
    // reads zero.
    wheel_ = pendingWheel_;
    pendingWheel_ = {};
    for (auto& [name, state] : keys_) state.pressedThisFrame = state.releasedThisFrame = false;
    for (const Event& e : pending_) {
        KeyState& state = keys_[e.key];
        // Only changes of state set the flags, so key repeat is not a new press. A press and
        // release in the same frame sets both flags and leaves held false.
        if (e.down && !state.held) state.pressedThisFrame = true;
        if (!e.down && state.held) state.releasedThisFrame = true;
        state.held = e.down;
    }
    pending_.clear();
    controllers_.BeginFrame();

    // Pointers released last frame are gone; the mouse stays for its position.
    std::erase_if(pointers_, [](const auto& entry) { return !entry.second.held && entry.first != kMousePointerId; });
    // A pointer released last frame was kept until now so that its release and final position
    // could be read for one full frame.
    for (auto& [id, state] : pointers_) state.pressedThisFrame = state.releasedThisFrame = false;
    frameEvents_.clear();
    // The swap hands the emptied list back to the queue, while this frame's events stay in
    // frameEvents_ until the next call.
    frameEvents_.swap(pendingPointers_);
    for (const PointerInput& e : frameEvents_) {
        // A move can create an entry too, which is how a mouse that was never pressed gets a
        // position.
        PointerState& state = pointers_[e.pointerId];
        state.pointerId = e.pointerId;
        state.position = e.position;
        // Kept apart from the pointers so mousePosition still has an answer once a lifted finger's
        // entry is gone.
        lastPosition_ = e.position;
        // A repeated down, or an up for a pointer not held, still updates the position but sets no
        // flag.
        if (e.phase == PointerInput::Phase::Down && !state.held) {
            state.held = true;
            state.pressedThisFrame = true;
        } else if (e.phase == PointerInput::Phase::Up && state.held) {
            state.held = false;
            state.releasedThisFrame = true;
        }
    }
}

const PointerState* InputState::FindPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

const InputState::KeyState* InputState::Find(std::string_view key) const {
    auto it = keys_.find(std::string(key));
    return it == keys_.end() ? nullptr : &it->second;
}

bool InputState::GetKey(std::string_view key) const {
    const KeyState* s = Find(key);
    return s && s->held;
}
bool InputState::GetKeyDown(std::string_view key) const {
    const KeyState* s = Find(key);
    return s && s->pressedThisFrame;
}
bool InputState::GetKeyUp(std::string_view key) const {
    const KeyState* s = Find(key);
    return s && s->releasedThisFrame;
}

// Queues releases rather than clearing state, so the next BeginFrame reports them as ordinary key
// and pointer releases.
void InputState::ReleaseAll() {
    for (auto& [name, state] : keys_) {
        if (state.held) pending_.push_back({name, false});
    }
    controllers_.ReleaseAll();
    // Held once the queued events apply: a press still waiting for its frame is released too.
    std::map<int, std::pair<bool, Vec2>> after;
    for (const auto& [id, state] : pointers_) after[id] = {state.held, state.position};
    for (const PointerInput& e : pendingPointers_) {
        auto& [held, position] = after[e.pointerId];
        // Moves change only the position. A pointer that is up but has a press queued ends as held
        // here, so it gets a release behind that press; one whose release is already queued gets
        // no second one.
        if (e.phase != PointerInput::Phase::Move) held = e.phase == PointerInput::Phase::Down;
        position = e.position;
    }
    for (const auto& [id, state] : after) {
        if (state.first) OnPointerUp(id, state.second);
    }
    // Later moves and ups of fingers still on the screen are now ignored until they go down again.
    fingerIds_.clear();
}

bool Input::GetKey(std::string_view key) { return Engine::Current().input().GetKey(key); }
bool Input::GetKeyDown(std::string_view key) { return Engine::Current().input().GetKeyDown(key); }
bool Input::GetKeyUp(std::string_view key) { return Engine::Current().input().GetKeyUp(key); }
const GameControllerState& Input::Controllers() { return Engine::Current().input().controllers(); }

}  // namespace engine

namespace engine {
namespace {
// The pointer that stands for mouse button 0: the mouse, or else the lowest finger.
const PointerState* Primary(const InputState& input) {
    const PointerState* mouse = input.FindPointer(InputState::kMousePointerId);
    // The mouse counts in the frame of its release too; otherwise GetMouseButtonUp would miss it
    // whenever a finger is present.
    if (mouse && (mouse->held || mouse->pressedThisFrame || mouse->releasedThisFrame)) return mouse;
    for (const auto& [id, state] : input.pointers()) {
        if (id >= 0) return &state;
    }
    // An idle mouse is still returned when there is no finger, because its position remains of
    // use.
    return mouse;
}
}  // namespace

bool Input::GetMouseButton(int button) {
    // Buttons other than 0 have no pointer behind them and always read as up.
    const PointerState* p = button == 0 ? Primary(Engine::Current().input()) : nullptr;
    return p && p->held;
}
bool Input::GetMouseButtonDown(int button) {
    const PointerState* p = button == 0 ? Primary(Engine::Current().input()) : nullptr;
    return p && p->pressedThisFrame;
}
bool Input::GetMouseButtonUp(int button) {
    const PointerState* p = button == 0 ? Primary(Engine::Current().input()) : nullptr;
    return p && p->releasedThisFrame;
}
Vec2 Input::mousePosition() {
    const PointerState* p = Primary(Engine::Current().input());
    // Without a mouse or finger entry, the position of the last pointer event is used.
    return p ? p->position : Engine::Current().input().lastPointerPosition();
}
int Input::touchCount() {
    int n = 0;
    // A finger lifted this frame is still listed but no longer held, so it is not counted.
    for (const auto& [id, state] : Engine::Current().input().pointers()) n += id >= 0 && state.held ? 1 : 0;
    return n;
}

}  // namespace engine
