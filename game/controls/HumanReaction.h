#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "engine/core/Random.h"
#include "game/controls/RidingControls.h"

namespace game {

// A human's hands between what a rider means to press and what the buttons get: every change of
// a button (and every nitro tap) comes a reaction time later, drawn anew for each change from a
// seeded source, and a press is held at least as long as a finger can tap. The casual rider is the
// autopilot's decisions through these hands.
class HumanReaction {
public:
    struct Settings {
        float reactionSeconds = 0.25f;  // s, typical delay from seeing to pressing
        float spreadSeconds = 0.1f;     // s either side of it, uniformly
        float shortestPress = 0.1f;     // s a button stays down (or up) at the least
    };

    explicit HumanReaction(std::uint64_t seed) : HumanReaction(seed, Settings{}) {}
    HumanReaction(std::uint64_t seed, Settings settings) : settings_(settings), random_(seed) {}

    // What the buttons get at time `now` (s, never going back) while the rider means `wanted`.
    RidingControls Press(const RidingControls& wanted, float now);

private:
    struct Change {
        float at;  // s
        bool down;
    };
    struct Button {
        bool meant = false;  // the last state the rider meant
        bool held = false;   // what the button gets
        float heldSince = 0;
        std::deque<Change> pending;
    };
    // The four driving buttons, then nitro (a tap: down for one frame).
    static constexpr std::size_t kButtons = 5;

    float Delay();
    bool Step(Button& button, bool wanted, float now);

    Settings settings_;
    engine::RandomSource random_;
    std::array<Button, kButtons> buttons_{};
};

}  // namespace game
