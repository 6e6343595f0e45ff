/*
 * Finds the ride's buttons by object path and presses them one at a time with a simulated pointer.
 * Each Update offers them in a fixed order to TryPress, which returns true as soon as a button can
 * be pressed, so that button holds the turn through its wait and the later ones aren't tried. A
 * press spans two updates, with pointerDown_ and pointerAt_ carrying it from the down to the up.
 */
#include "game/flow/ScreenPilot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace game {

ScreenPilot& ScreenPilot::Attach() { return engine::GameObject::Create("ScreenPilot").AddComponent<ScreenPilot>(); }

engine::GameObject* ScreenPilot::FindPath(std::string_view path) {
    const size_t slash = path.find('/');
    // Without a slash, substr takes the whole path, so the name of a root object alone works too.
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    engine::Transform* found = root->transform().Find(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
}

bool ScreenPilot::Pressable(std::string_view path, engine::Vec2& at) const {
    engine::GameObject* object = FindPath(path);
    if (!object || !object->activeInHierarchy()) return false;
    auto* button = object->GetComponent<engine::ui::Button>();
    auto* box = object->GetComponent<engine::ui::RectTransform>();
    if (!box || (button && !button->IsInteractable())) return false;
    at = box->ScreenCenter();
    engine::GameObject* hit = engine::ui::EventSystem::Current().RaycastTop(at);
    // The hit may be a child of the button, such as its label, so the parents are climbed;
    // reaching the root without meeting the button means something covers it.
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == object) return true;
    }
    return false;
}

bool ScreenPilot::TryPress(std::string_view path) {
    engine::Vec2 at;
    if (!Pressable(path, at)) {
        // A button that goes away and comes back waits the full time again. Only its own wait is
        // cleared, so failed tries of earlier buttons leave a later button's wait running.
        if (waitingFor_ == path) waitingFor_.clear();
        return false;
    }
    if (waitingFor_ != path) {
        waitingFor_ = std::string(path);
        waited_ = 0;
        return true;
    }
    waited_ += engine::Time::UnscaledDeltaTime();
    if (waited_ < kReadSeconds) return true;
    waitingFor_.clear();
    engine::Engine::Current().input().OnPointerDown(engine::InputState::kMousePointerId, at);
    pointerDown_ = true;
    pointerAt_ = at;
    return true;
}

void ScreenPilot::Update() {
    if (pointerDown_) {
        // A press is a down and, a frame later, an up in the same place.
        engine::Engine::Current().input().OnPointerUp(engine::InputState::kMousePointerId, pointerAt_);
        pointerDown_ = false;
        return;
    }
    if (engine::GameObject* guide = FindPath(kTurnGuide); guide && guide->activeInHierarchy()) {
        TryPress(kTurnButton);
        // While the turn guide is up no other button is tried, even if the turn button can't be
        // pressed yet.
        return;
    }
    if (goOn && TryPress(kNextButton)) return;
    if (TryPress(kTrialDeclineButton)) return;
    if (revives > 0 && TryPress(kReviveButton)) {
        // TryPress is also true while it waits; pointerDown_ shows that the press went out, so one
        // revive is used per press and not per frame.
        if (pointerDown_) --revives;
        return;
    }
    // Reached once the revives are used up, or while the revive button can't be pressed.
    if (TryPress(kDeclineButton)) return;
    if (TryPress(kLossRestartButton)) return;
    if (moreTimes > 0 && TryPress(kMoreTimeButton)) {
        if (pointerDown_) --moreTimes;
        return;
    }
    TryPress(kTimeOutRestartButton);
}

}  // namespace game
