#pragma once

#include "game/art/OrangutanStates.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class EventTest;

// Gives the animator the orangutan's states and triggers (game/art/OrangutanStates.h) and its
// events: the attack clip calls the strike events on the receiver, so the hand is live from
// kStrikeSeconds until the attack is left. `events` may be null.
void SetUpOrangutanAnimator(engine::Animator& animator, EventTest* events);

}  // namespace game
