/*
 * Every call looks the tween up again by id and acts on the state held by the manager, so a handle
 * stores nothing that can go stale. Setters return the handle even when the tween is gone, which
 * keeps chains working.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

Tween::Tween(TweenManager& manager, std::uint64_t id) : manager_(&manager), id_(id) {}

// The id holds a slot and a generation, and Find checks both, so an old handle cannot reach a
// newer tween in a reused slot. Use the pointer at once; the slot may be reset later.
TweenState* Tween::State() const {
    TweenManager* manager = manager_.Get();
    return manager ? manager->Find(id_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* s = State()) s->ease = ease;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenState* s = State()) s->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Calling this during the wait restarts it with the full new time.
    if (TweenState* s = State(); s && !s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // Negative would run time backwards past the start; stopping is the most it may do.
    if (TweenState* s = State()) s->timeScale = std::max(0.0f, scale);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* s = State()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetOrientToPath(bool orient, float lookAhead) {
    if (TweenState* s = State()) {
        s->orientToPath = orient;
        s->lookAhead = std::clamp(lookAhead, 0.0f, 1.0f);
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Begin turns the offset into an absolute end value once, so a later change would have no
    // effect.
    if (TweenState* s = State(); s && !s->started) s->relative = relative;
    return *this;
}

void Tween::Pause() {
    if (TweenState* s = State()) s->paused = true;
}

void Tween::Play() {
    if (TweenState* s = State()) s->paused = false;
}

void Tween::Kill(bool complete) {
    if (!State()) return;
    TweenManager& manager = *manager_.Get();
    std::uint32_t slot = TweenManager::SlotOf(id_);
    if (complete) {
        // Finish retires the id before it applies the end value, so a callback that kills this
        // tween again does nothing.
        manager.Finish(slot, true);
    } else {
        manager.Remove(slot);
    }
}

bool Tween::IsActive() const { return State() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenState* s = State();
    // A tween still waiting out its delay counts as playing.
    return s && !s->paused;
}

float Tween::TimeScale() const {
    const TweenState* s = State();
    return s ? s->timeScale : 1.0f;
}

float Tween::Duration() const {
    const TweenState* s = State();
    return s ? s->duration : 0.0f;
}

float Tween::Elapsed() const {
    const TweenState* s = State();
    return s ? s->elapsed : 0.0f;
}

}  // namespace engine
