#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/controls/AutopilotBrain.h"
#include "game/controls/HumanReaction.h"
#include "game/controls/RiderSkill.h"

namespace game {

class Bike;
class HeldControls;
struct LevelData;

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
    const AutopilotBrain& brain() const { return brain_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool FindRide();
    void Hold(const RidingControls& wanted);
    bool InLoop(float x, float y) const;
    // The level's ground with its bridge decks over it and without its rivers.
    float GroundAt(float x) const;
    // The underside of the fixed outlines that hang over the ground (NaN: open sky), from a table
    // taken when the level is found.
    float CeilingAt(float x) const;
    void TakeCeilings();

    engine::Handle<Bike> bike_;
    std::shared_ptr<const LevelData> level_;
    struct Deck {
        engine::Vec2 from, to;
    };
    std::vector<Deck> decks_;
    std::vector<std::pair<float, float>> waters_;  // x from, x to
    float ceilingFrom_ = 0;                        // m, x of the table's first entry
    std::vector<float> ceilings_;                  // every kCeilingStep metres
    RiderSkill skill_ = RiderSkill::Expert;
    std::optional<HumanReaction> hands_;
    float clock_ = 0;  // s of game time since the rider took over
    AutopilotBrain brain_;
    RidingControls held_;
    engine::Handle<HeldControls> panel_;
};

}  // namespace game
