/*
 * A component's public calls are turned here into work for its object or for the engine that is
 * current. Delayed calls and routines are kept in the engine's lists with this component as their
 * owner. SetEnabled runs the enable hooks itself only when the component is awake on an active
 * object; before that, OnEnable is left to Engine::Wake.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Whoever holds the token may outlive the component; the flag tells them the pointer kept beside
// it is dead.
Component::~Component() { token_->alive = false; }

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Only a component yet to start can become ready to: the bike swaps its started colliders on
    // and off as the fork compresses, and each swap would send the frame through every idle slot.
    if (value && gameObject_ && !started_) gameObject_->engine().startsPending_ = true;
    // The new value is already stored, so Engine::Wake finds it later.
    if (!gameObject_ || !awakened_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    if (value && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!value && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

// A repeat of 0 makes the call fire once.
void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    Engine::Current().ScheduleInvoke(*this, std::move(name), delaySeconds, 0, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> call) {
    Engine::Current().ScheduleInvoke(*this, std::move(name), delaySeconds, repeatSeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { Engine::Current().CancelInvoke(*this, name); }
// An empty name matches every call of this owner.
void Component::CancelInvoke() { Engine::Current().CancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Current().IsInvoking(*this, name); }

// Runs the routine to its first suspension before returning; 0 means it was refused.
RoutineId Component::StartCoroutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutines(*this); }

}  // namespace engine
