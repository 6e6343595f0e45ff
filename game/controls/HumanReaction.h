#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "engine/core/Random.h"
#include "game/controls/RidingControls.h"

namespace game {

// A human's hands between what a rider means to press and what the buttons get: the hands do now
// what the rider meant a reaction time ago. That time drifts towards one drawn anew from a seeded
// source every half second, and a button stays down (or up) at least as long as a finger takes to
// tap. The casual rider is the autopilot's decisions through these hands.
class HumanReaction {
public:
    struct Settings {
        float reactionSeconds = 0.25f;  // s, typical delay from seeing to pressing
        float spreadSeconds = 0.1f;     // s either side of it, uniformly
        float redrawSeconds = 0.5f;     // s between draws of the delay
        float driftPerSecond = 0.5f;    // s the delay may change in a second, so no moment is skipped
        float shortestPress = 0.1f;     // s a button stays down (or up) at the least
    };

    explicit HumanReaction(std::uint64_t seed) : HumanReaction(seed, Settings{}) {}
    HumanReaction(std::uint64_t seed, Settings settings) : settings_(settings), random_(seed) {}

    // What the buttons get at time `now` (s, never going back) while the rider means `wanted`.
    RidingControls Press(const RidingControls& wanted, float now);

private:
    struct Moment {
        float at;  // s
        RidingControls meant;
    };
    // The four driving buttons.
    static constexpr std::size_t kButtons = 4;

    Settings settings_;
    engine::RandomSource random_;
    std::deque<Moment> history_;
    std::deque<float> taps_;  // s, when the rider meant a nitro tap
    float delay_ = -1;        // s; drawn at the first moment
    float aim_ = 0;           // s, the delay it drifts towards
    float redrawAt_ = 0;
    float last_ = 0;  // s, the moment before
    RidingControls held_;
    std::array<float, kButtons> changedAt_{};
};

}  // namespace game
