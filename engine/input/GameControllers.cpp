/*
 * Collects controller events between frames and applies them in arrival order in BeginFrame, so
 * query results hold steady during a frame. The On... handlers and ReleaseAll only add to
 * pending_; BeginFrame alone changes controllers_, which the queries read.
 */
#include "engine/input/GameControllers.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GameControllerState::OnConnected(int id) { pending_.push_back({EventKind::Connected, id, {}, 0}); }
void GameControllerState::OnDisconnected(int id) { pending_.push_back({EventKind::Disconnected, id, {}, 0}); }

void GameControllerState::OnButton(int id, std::string_view button, bool down) {
    pending_.push_back({EventKind::Button, id, std::string(button), down ? 1.0f : 0.0f});
}

void GameControllerState::OnAxis(int id, std::string_view axis, float value) {
    // NaN would pass through the clamp unchanged, so non-finite values are dropped first.
    if (!std::isfinite(value)) return;
    pending_.push_back({EventKind::Axis, id, std::string(axis), std::clamp(value, -1.0f, 1.0f)});
}

GameControllerState::Controller* GameControllerState::Find(int id) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [id](const Controller& c) { return c.id == id; });
    return it == controllers_.end() ? nullptr : &*it;
}

// Lets a button or axis event from an unknown id create its controller. The reference holds only
// until controllers_ next grows or shrinks.
GameControllerState::Controller& GameControllerState::FindOrAdd(int id) {
    if (Controller* c = Find(id)) return *c;
    controllers_.push_back({id, {}, {}});
    return controllers_.back();
}

void GameControllerState::BeginFrame() {
    for (Controller& c : controllers_) {
        // Has to come before the events, or last frame's presses would be reported again.
        for (auto& [name, state] : c.buttons) state.pressedThisFrame = false;
    }
    for (const Event& e : pending_) {
        switch (e.kind) {
            case EventKind::Connected: FindOrAdd(e.id); break;
            case EventKind::Disconnected:
                // The button states go with the controller, so its held buttons read as up from
                // this frame on.
                std::erase_if(controllers_, [&e](const Controller& c) { return c.id == e.id; });
                break;
            case EventKind::Button: {
                ButtonState& state = FindOrAdd(e.id).buttons[e.name];
                const bool down = e.value > 0;
                // A repeated down event while held is not a new press. A press and release within
                // one frame leaves held false but pressedThisFrame true, so GetButtonDown still
                // sees a quick tap.
                if (down && !state.held) state.pressedThisFrame = true;
                state.held = down;
                break;
            }
            case EventKind::Axis: FindOrAdd(e.id).axes[e.name] = e.value; break;
        }
    }
    pending_.clear();
}

// Queues the releases instead of changing state, so queries keep their answers until the next
// BeginFrame. Buttons already up and axes already at 0 need no event.
void GameControllerState::ReleaseAll() {
    for (const Controller& c : controllers_) {
        for (const auto& [name, state] : c.buttons) {
            if (state.held) pending_.push_back({EventKind::Button, c.id, name, 0});
        }
        for (const auto& [name, value] : c.axes) {
            if (value != 0) pending_.push_back({EventKind::Axis, c.id, name, 0});
        }
    }
}

int GameControllerState::Count() const { return static_cast<int>(controllers_.size()); }

bool GameControllerState::GetButton(std::string_view button) const {
    const std::string key(button);
    for (const Controller& c : controllers_) {
        // Uses find rather than operator[], so asking about an unknown button does not add an
        // entry.
        auto it = c.buttons.find(key);
        if (it != c.buttons.end() && it->second.held) return true;
    }
    return false;
}

bool GameControllerState::GetButtonDown(std::string_view button) const {
    const std::string key(button);
    for (const Controller& c : controllers_) {
        auto it = c.buttons.find(key);
        if (it != c.buttons.end() && it->second.pressedThisFrame) return true;
    }
    return false;
}

float GameControllerState::GetAxis(std::string_view axis) const {
    const std::string key(axis);
    float best = 0;
    for (const Controller& c : controllers_) {
        auto it = c.axes.find(key);
        // Compares by size and keeps the sign: -0.8 beats 0.5. On a tie, such as 0.5 and -0.5, the
        // earlier controller in the list wins.
        if (it != c.axes.end() && std::fabs(it->second) > std::fabs(best)) best = it->second;
    }
    return best;
}

}  // namespace engine
