#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/controls/AutopilotBrain.h"
#include "game/controls/HeightCache.h"
#include "game/controls/HumanReaction.h"
#include "game/controls/RidingControls.h"

namespace game {

class Bike;
class RideTerrain;

// Rides one bike over a track on the brain's decisions: reads the bike each frame, asks the brain,
// and, given hands, passes the decisions through a human's reaction time (seeded, so a seed rides
// the same line every time). The autopilot rides the player's bike with it, the opponents their own.
class BikeRider {
public:
    struct Options {
        std::optional<HumanReaction::Settings> hands;  // none: the decisions as they come
        std::uint64_t seed = 1;
        bool throughLoops = false;  // rides under the loops, through their walls
    };

    BikeRider(std::shared_ptr<const RideTerrain> terrain, const Options& options);

    // What to press now, `dt` seconds of game time after the last call; the hands react on
    // `handsDt`, the time that went by for them.
    RidingControls Next(Bike& bike, float dt, float handsDt);
    // A frame it does not ride (paused, over): the hands' clock runs on all the same.
    void Idle(float dt) { clock_ += dt; }

    const AutopilotBrain& brain() const { return brain_; }

private:
    std::shared_ptr<const RideTerrain> terrain_;
    std::optional<HumanReaction> hands_;
    bool throughLoops_;
    float clock_ = 0;  // s of game time since the rider took over
    AutopilotBrain brain_;
    HeightCache ground_;  // of the terrain
};

}  // namespace game
