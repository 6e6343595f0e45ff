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

// Rides one bike over a track on the brain's decisions: reads the bike, asks the brain (each frame,
// or as often as it is told to think), and, given hands, passes the decisions through a human's
// reaction time (seeded, so a seed rides the same line every time). The autopilot rides the
// player's bike with it, the opponents their own.
class BikeRider {
public:
    struct Options {
        std::optional<HumanReaction::Settings> hands;  // none: the decisions as they come
        std::uint64_t seed = 1;
        bool throughLoops = false;  // rides under the loops, through their walls
        float thinkSeconds = 0;     // s between decisions, held in between; 0: every frame
        float planSeconds = AutopilotBrain::kPlanInterval;  // s between speed plans
    };

    BikeRider(std::shared_ptr<const RideTerrain> terrain, const Options& options);

    // What to press now, `dt` seconds of game time after the last call; the hands react on
    // `handsDt`, the time that went by for them.
    RidingControls Next(Bike& bike, float dt, float handsDt);
    // A frame it does not ride (paused, over): the hands' clock runs on all the same.
    void Idle(float dt) {
        clock_ += dt;
        meant_.reset();
        sinceThought_ = 0;
    }

    const AutopilotBrain& brain() const { return brain_; }

private:
    RidingControls Think(Bike& bike, float dt);

    std::shared_ptr<const RideTerrain> terrain_;
    std::optional<HumanReaction> hands_;
    bool throughLoops_;
    float thinkSeconds_;
    float clock_ = 0;  // s of game time since the rider took over
    std::optional<RidingControls> meant_;  // the last decision, while it holds
    float sinceThought_ = 0;               // s of game time since it was made
    AutopilotBrain brain_;
    HeightCache ground_;  // of the terrain
};

}  // namespace game
