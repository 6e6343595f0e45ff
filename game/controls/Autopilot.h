#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/controls/AutopilotBrain.h"

namespace game {

class Bike;
class HeldControls;
struct LevelData;

// Rides the player's bike: every frame it reads the bike and the level's ground and presses the
// on-screen buttons (the driving buttons and the nitro button) through the controls panel, so
// everything downstream behaves as for a player. Used by the demo ride, by
// `--autopilot` and by the level sweep that proves every level can be finished in time.
class Autopilot : public engine::Component {
public:
    // Puts an autopilot into the loaded ride scene; it finds the rider by itself.
    static Autopilot& Attach();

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

    engine::Handle<Bike> bike_;
    std::shared_ptr<const LevelData> level_;
    struct Deck {
        engine::Vec2 from, to;
    };
    std::vector<Deck> decks_;
    std::vector<std::pair<float, float>> waters_;  // x from, x to
    AutopilotBrain brain_;
    RidingControls held_;
    engine::Handle<HeldControls> panel_;
};

}  // namespace game
