#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine {

void InputState::OnKeyEvent(std::string_view key, bool down) { pending_.push_back({std::string(key), down}); }

void InputState::BeginFrame() {
    for (auto& [name, state] : keys_) state.pressedThisFrame = state.releasedThisFrame = false;
    for (const Event& e : pending_) {
        KeyState& state = keys_[e.key];
        if (e.down && !state.held) state.pressedThisFrame = true;
        if (!e.down && state.held) state.releasedThisFrame = true;
        state.held = e.down;
    }
    pending_.clear();
    controllers_.BeginFrame();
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

void InputState::ReleaseAll() {
    for (auto& [name, state] : keys_) {
        if (state.held) pending_.push_back({name, false});
    }
    controllers_.ReleaseAll();
}

bool Input::GetKey(std::string_view key) { return Engine::Current().input().GetKey(key); }
bool Input::GetKeyDown(std::string_view key) { return Engine::Current().input().GetKeyDown(key); }
bool Input::GetKeyUp(std::string_view key) { return Engine::Current().input().GetKeyUp(key); }
const GameControllerState& Input::Controllers() { return Engine::Current().input().controllers(); }

}  // namespace engine
