#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class EventTest;

// The orangutan's animation states, switched by the triggers its mover fires. The attack clip
// calls the strike events on its receiver: the hand is live from kStrikeSeconds to the clip's end.
class OrangutanAnimator : public engine::Component {
public:
    enum class State { StandBy, Run, Attack, End };
    static constexpr float kStrikeSeconds = 0.3f;   // into the attack clip
    static constexpr float kAttackSeconds = 0.8f;   // the attack clip's length

    engine::Handle<EventTest> events;

    // "Run", "StandBy", "Attack" or "StandByEnd"; others are ignored.
    void SetTrigger(std::string_view trigger);
    State state() const { return state_; }
    float stateTime() const { return stateTime_; }

protected:
    void Update() override;

private:
    void Enter(State state);
    State state_ = State::StandBy;
    float stateTime_ = 0;
    bool struck_ = false;
};

}  // namespace game
