/*
 * Drives the player's bike by pressing the controls panel's buttons once per frame. Update finds
 * the bike and the level, asks the rider for the next controls and hands them to Hold, which
 * applies them under the autopilot's own source.
 */
#include "game/controls/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/controls/HeldControls.h"
#include "game/controls/RideTerrain.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelInfo.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using G = GlobalValuesManager;

Autopilot& Autopilot::Attach(RiderSkill skill, std::uint64_t seed) {
    auto& autopilot = engine::GameObject::Create("Autopilot").AddComponent<Autopilot>();
    autopilot.skill_ = skill;
    autopilot.seed_ = seed;
    return autopilot;
}

// Retried each frame until both exist, since either may appear later than this object.
bool Autopilot::FindRide() {
    if (!bike_) bike_ = riders::PlayerUnitBike();
    if (!rider_) {
        auto* info = engine::FindObjectOfType<LevelInfo>();
        if (info && info->data) {
            BikeRider::Options options;
            // Only the casual rider gets reaction settings; the others leave them unset.
            if (skill_ == RiderSkill::Casual) options.hands = HumanReaction::Settings{};
            options.seed = seed_;
            rider_.emplace(RideTerrain::Of(info->data), options);
        }
    }
    return bike_ && rider_;
}

void Autopilot::Update() {
    const float dt = engine::Time::DeltaTime();
    // A player's reactions go on while the game is held (a lesson waits for his press).
    const float handsDt = engine::Time::UnscaledDeltaTime();
    // The flags come first, so nothing is searched for once the ride is over.
    if (G::isGameOver || G::isFinish || G::isOverTime || G::isOverPanelShow || !FindRide()) {
        if (rider_) rider_->Idle(handsDt);
        Hold({});
        return;
    }
    if (skill_ == RiderSkill::Throttle) {
        rider_->Idle(handsDt);
        RidingControls throttle;
        throttle.throttle = true;
        Hold(throttle);
        return;
    }
    Hold(rider_->Next(*bike_, dt, handsDt));
}

// Lets go of the buttons that the last Update pressed.
void Autopilot::OnDisable() { Hold({}); }

// Through the panel's buttons, as a player's fingers would press them.
void Autopilot::Hold(const RidingControls& wanted) {
    if (!panel_) panel_ = engine::FindObjectOfType<HeldControls>();
    if (panel_) panel_->Apply(HeldControls::kAutopilot, wanted);
    held_ = wanted;
    // Cleared only in the copy, after the panel received the full request, so controls() never
    // reports nitro.
    held_.nitro = false;
}

}  // namespace game
