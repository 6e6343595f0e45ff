#include "game/controls/HumanReaction.h"

#include <algorithm>

namespace game {

float HumanReaction::Delay() {
    return std::max(0.0f, settings_.reactionSeconds + random_.Range(-settings_.spreadSeconds, settings_.spreadSeconds));
}

bool HumanReaction::Step(Button& button, bool wanted, float now) {
    if (wanted != button.meant) {
        button.meant = wanted;
        // Changes keep their order: a hand cannot let go before it has pressed.
        const float after = button.pending.empty() ? now : button.pending.back().at;
        button.pending.push_back({std::max(now + Delay(), after), wanted});
    }
    while (!button.pending.empty() && button.pending.front().at <= now &&
           now - button.heldSince >= settings_.shortestPress) {
        if (button.pending.front().down != button.held) {
            button.held = button.pending.front().down;
            button.heldSince = now;
        }
        button.pending.pop_front();
    }
    return button.held;
}

RidingControls HumanReaction::Press(const RidingControls& wanted, float now) {
    RidingControls out;
    out.throttle = Step(buttons_[0], wanted.throttle, now);
    out.brake = Step(buttons_[1], wanted.brake, now);
    out.rotateCW = Step(buttons_[2], wanted.rotateCW, now);
    out.rotateCCW = Step(buttons_[3], wanted.rotateCCW, now);
    // A tap: the rider means it for one frame, the button is pressed once, a reaction later.
    Button& nitro = buttons_[4];
    if (wanted.nitro) nitro.pending.push_back({now + Delay(), true});
    if (!nitro.pending.empty() && nitro.pending.front().at <= now) {
        nitro.pending.pop_front();
        out.nitro = true;
    }
    return out;
}

}  // namespace game
