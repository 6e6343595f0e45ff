#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/controls/BikeRider.h"
#include "game/controls/RiderSkill.h"

namespace game {

class Bike;
class HeldControls;

// Rides the player's bike: every frame it reads the bike and the level's ground and presses the
// on-screen buttons (the driving buttons and the nitro button) through the controls panel, so
// everything downstream behaves as for a player. Used by the demo ride, by `--autopilot` and
// `--rider`, and by the level sweeps that prove every level can be finished in time and measure
// how hard each is. The expert rides on the brain's decisions as they come; the casual rider on
// the same decisions through a human's hands (seeded); the throttle rider only holds the throttle.
class Autopilot : public engine::Component {
public:
    // Puts a rider of that skill into the loaded ride scene; it finds the bike by itself.
    static Autopilot& Attach(RiderSkill skill = RiderSkill::Expert, std::uint64_t seed = 1);

    RiderSkill skill() const { return skill_; }

    const RidingControls& controls() const { return held_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool FindRide();
    void Hold(const RidingControls& wanted);

    engine::Handle<Bike> bike_;
    RiderSkill skill_ = RiderSkill::Expert;
    std::uint64_t seed_ = 1;
    std::optional<BikeRider> rider_;  // once the level is found
    RidingControls held_;
    engine::Handle<HeldControls> panel_;
};

}  // namespace game
