/*
 * Plays named states on a clock and calls handlers for the events on their timelines. Update moves
 * the clock, fires the events it passed and, at the end of a state, loops, enters the next one or
 * holds. SetTrigger goes through Play, and Play through Enter. Handlers run at once and may switch
 * the state themselves, so the code compares current_ with the state it started from before going
 * on.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::AddState(State state) {
    // The current state is held by address: find it again once the list has grown.
    const std::string current = current_ ? current_->name : std::string();
    states_.push_back(std::move(state));
    // The first state added becomes the current one.
    current_ = current.empty() ? &states_.front() : Find(current);
}

void Animator::AddTransition(std::string trigger, std::string from, std::string to) {
    transitions_.push_back({std::move(trigger), std::move(from), std::move(to)});
}

void Animator::OnEvent(std::string name, std::function<void()> handler) {
    handlers_[std::move(name)] = std::move(handler);
}

const Animator::State* Animator::Find(std::string_view name) const {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.name == name; });
    return it == states_.end() ? nullptr : &*it;
}

const std::string& Animator::state() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

void Animator::SetTrigger(std::string_view trigger) {
    for (const Transition& t : transitions_) {
        // An empty from matches any state. The first fitting transition in order of adding wins; a
        // trigger that fits none is not kept for later.
        if (t.trigger != trigger || (!t.from.empty() && t.from != state())) continue;
        Play(t.to);
        return;
    }
}

void Animator::Play(std::string_view name) {
    const State* s = Find(name);
    if (!s) {
        Log::Warn(Log::Cat("animator on ", gameObject().name(), ": no state \"", name, "\""));
        return;
    }
    Enter(*s);
}

void Animator::Enter(const State& state) {
    // Fires before current_ changes, so its handler still sees the old state.
    if (current_ && !current_->exitEvent.empty()) Fire(current_->exitEvent);
    current_ = &state;
    stateTime_ = 0;
    FireEvents(-1, 0);  // events at the very start
}

void Animator::Fire(const std::string& name) {
    auto it = handlers_.find(name);
    if (it != handlers_.end() && it->second) it->second();
}

void Animator::FireEvents(float from, float to) {
    // Copy what is needed first: a handler may change the state.
    const State* state = current_;
    for (const Event& e : state->events) {
        // The start is excluded and the end included, so an event at 0.1 fires in the step from 0
        // to 0.1 and not again in the one from 0.1 to 0.2. Callers pass -1 to include events at 0.
        if (e.time > from && e.time <= to) {
            Fire(e.name);
            if (current_ != state) return;
        }
    }
}

void Animator::Update() {
    if (!current_) return;
    const float dt = Time::DeltaTime() * speed;
    if (dt <= 0) return;
    const State* state = current_;
    const float before = stateTime_;
    stateTime_ += dt;
    // A state without a positive length has no end and just runs on.
    if (state->length <= 0 || stateTime_ < state->length) {
        FireEvents(before, stateTime_);
        return;
    }
    FireEvents(before, state->length);
    if (current_ != state) return;
    if (state->loop) {
        // With length 1, a step from 0.9 to 1.2 first fires events up to 1, then wraps to 0.2 and
        // fires those from 0 to 0.2.
        stateTime_ = std::fmod(stateTime_, state->length);
        FireEvents(-1, stateTime_);
    } else if (const State* next = state->next.empty() ? nullptr : Find(state->next)) {
        Enter(*next);
    } else {
        // Held at the end, later updates cover an empty span and fire nothing more.
        stateTime_ = state->length;
    }
}

}  // namespace engine
