/*
 * Runs the ape's states on a clock: triggers from outside and the time counted in Update both
 * change state through Enter, which restarts the clock and sends the receiver its events.
 */
#include "game/track/OrangutanAnimator.h"

#include "engine/core/Time.h"
#include "content/audio/EventTest.h"

namespace game {

void OrangutanAnimator::SetTrigger(std::string_view trigger) {
    // Tested first, so this trigger takes effect even in the middle of an attack.
    if (trigger == "StandByEnd") {
        Enter(State::End);
    } else if (state_ == State::Attack || state_ == State::End) {
        // An attack plays to its end; after the end the ape only stands.
        if (state_ == State::End && trigger == "Run") Enter(State::Run);
    } else if (trigger == "Attack") {
        Enter(State::Attack);
    } else if (trigger == "Run") {
        // A repeated trigger is ignored, or the clip time and the run sound would start again each
        // time.
        if (state_ != State::Run) Enter(State::Run);
    } else if (trigger == "StandBy") {
        if (state_ != State::StandBy) Enter(State::StandBy);
    }
}

void OrangutanAnimator::Enter(State state) {
    // Read before the fields are overwritten. An attack left after its strike, by running out or
    // by "StandByEnd", owes the receiver an AttackEventExit; one cut off before 0.3 s never struck
    // and sends none.
    const bool wasStriking = state_ == State::Attack && struck_;
    state_ = state;
    stateTime_ = 0;
    struck_ = false;
    if (!events) return;
    if (wasStriking) events->AttackEventExit();
    // The clips' sound events.
    if (state == State::Run) events->RunSoundEvent();
    if (state == State::Attack) events->AttackSoundEvent();
}

void OrangutanAnimator::Update() {
    stateTime_ += engine::Time::DeltaTime();
    if (state_ != State::Attack) return;
    // struck_ limits the strike to one per attack. If a long frame takes the time from 0.2 to 0.9
    // s, the strike starts here and Enter ends it in the same update.
    if (!struck_ && stateTime_ >= kStrikeSeconds) {
        struck_ = true;
        if (events) events->StartAttackEvent();
    }
    if (stateTime_ >= kAttackSeconds) Enter(State::StandBy);
}

}  // namespace game
