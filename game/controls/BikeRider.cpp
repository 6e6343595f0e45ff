#include "game/controls/BikeRider.h"

#include <utility>

#include "engine/physics/Rigidbody2D.h"
#include "game/controls/RideTerrain.h"
#include "game/vehicle/Bike.h"

namespace game {

BikeRider::BikeRider(std::shared_ptr<const RideTerrain> terrain, const Options& options)
    : terrain_(std::move(terrain)), throughLoops_(options.throughLoops) {
    if (options.hands) hands_.emplace(options.seed, *options.hands);
    brain_.SetCeiling([terrain = terrain_](float x) { return terrain->CeilingAt(x); });
    brain_.SetTerrainTop([terrain = terrain_](float x0, float x1) { return terrain->GroundHighestOver(x0, x1); });
}

RidingControls BikeRider::Next(Bike& bike, float dt, float handsDt) {
    clock_ += handsDt;
    AutopilotSense sense;
    sense.position = bike.BikeBody->position();
    sense.velocity = bike.VelocityVector();
    sense.pitch = bike.BikePitchAngle();
    sense.angularVelocity = bike.BikeBody->angularVelocity();
    sense.frontOnGround = bike.IsFrontTouchingGround();
    sense.backOnGround = bike.IsBackTouchingGround();
    sense.nitroActive = bike.IsNitroActive();
    sense.inLoop = !throughLoops_ && terrain_->InLoop(sense.position.x, sense.position.y);

    const RidingControls meant = brain_.Decide(
        sense,
        [this](float x) {
            return ground_.Get(x, [terrain = terrain_.get()](float at) { return terrain->GroundAt(at); });
        },
        dt);
    return hands_ ? hands_->Press(meant, clock_) : meant;
}

}  // namespace game
