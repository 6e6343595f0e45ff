/*
 * Builds the ape's state machine and passes its timed events on to an EventTest. Each state is
 * entered by the trigger of the same name, and an attack returns to stand-by by itself after
 * kAttackSeconds.
 */
#include "game/track/hazards/OrangutanAnimator.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "game/track/hazards/EventTest.h"

namespace game {

void SetUpOrangutanAnimator(engine::Animator& animator, EventTest* events) {
    using namespace orangutan;
    const std::string standBy(kStandBy), run(kRun), attack(kAttack), end(kEnd);
    animator.AddState({standBy, 0, false, "", {}, ""});
    animator.AddState({run, 0, false, "", {{0, "RunSoundEvent"}}, ""});
    animator.AddState({attack,
                       kAttackSeconds,
                       false,
                       standBy,
                       {{0, "AttackSoundEvent"}, {kStrikeSeconds, "StartAttackEvent"}},
                       "AttackExit"});
    animator.AddState({end, 0, false, "", {}, ""});
    // An attack plays to its end; after the end the ape only stands, or runs again.
    animator.AddTransition(end, "", end);
    // Attack is entered from stand-by or run, with no transition from attack to itself.
    animator.AddTransition(attack, standBy, attack);
    animator.AddTransition(attack, run, attack);
    animator.AddTransition(run, standBy, run);
    animator.AddTransition(run, end, run);
    animator.AddTransition(standBy, run, standBy);
    // Without a receiver the states and transitions still work; only the event handlers are left
    // out.
    if (!events) return;

    // The hand is put away only after it was raised.
    auto struck = std::make_shared<bool>(false);
    animator.OnEvent("RunSoundEvent", [events] { events->RunSoundEvent(); });
    animator.OnEvent("AttackSoundEvent", [events] { events->AttackSoundEvent(); });
    // Both lambdas share the flag through the shared_ptr, which keeps it alive after this function
    // returns. The receiver is held as a raw pointer and must outlive the events.
    animator.OnEvent("StartAttackEvent", [events, struck] {
        *struck = true;
        events->StartAttackEvent();
    });
    animator.OnEvent("AttackExit", [events, struck] {
        // An attack left before kStrikeSeconds skips this call.
        if (*struck) events->AttackEventExit();
        *struck = false;
    });
}

}  // namespace game
