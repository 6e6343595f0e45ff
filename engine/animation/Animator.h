#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Named animation states with their lengths, moved between by named triggers, with events at set
// times into a state that call the handler registered under the event's name. It drives no
// shapes itself: the art reads the state and its time.
class Animator : public Component {
public:
    struct Event {
        float time = 0;  // s into the state
        std::string name;
    };
    struct State {
        std::string name;
        float length = 0;   // s; 0 holds the state until a trigger leaves it
        bool loop = false;  // at its end a looping state starts again, events and all
        std::string next;   // entered at the end of a state that does not loop; empty holds the last frame
        std::vector<Event> events;
        std::string exitEvent;  // fired when the state is left, at its end or by a trigger
    };

    float speed = 1;

    // The first state added is where the animator starts.
    void AddState(State state);
    // A trigger moves from `from` (empty: any state) to `to`.
    void AddTransition(std::string trigger, std::string from, std::string to);
    void OnEvent(std::string name, std::function<void()> handler);

    // Fires the first transition of the trigger from the current state; a trigger with none is ignored.
    void SetTrigger(std::string_view trigger);
    // Enters the state at once, from its start.
    void Play(std::string_view state);

    const std::string& state() const;
    float stateTime() const { return stateTime_; }

protected:
    void Update() override;

private:
    struct Transition {
        std::string trigger, from, to;
    };
    const State* Find(std::string_view name) const;
    void Enter(const State& state);
    void Fire(const std::string& name);
    // Fires the events of the current state whose time lies in (from, to].
    void FireEvents(float from, float to);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::unordered_map<std::string, std::function<void()>> handlers_;
    const State* current_ = nullptr;
    float stateTime_ = 0;
};

}  // namespace engine
