/*
 * Turns a bike's state and the terrain into controls at two rates: Think gathers the senses and
 * asks the brain for a decision, while Next holds that decision between thoughts and passes it
 * through the hands, if given, on each call. The time between thoughts adds up from dt, the hands'
 * clock from handsDt.
 */
#include "game/controls/BikeRider.h"

#include <utility>

#include "engine/physics/Rigidbody2D.h"
#include "game/controls/RideTerrain.h"
#include "game/vehicle/Bike.h"

namespace game {

BikeRider::BikeRider(std::shared_ptr<const RideTerrain> terrain, const Options& options)
    : terrain_(std::move(terrain)), throughLoops_(options.throughLoops), thinkSeconds_(options.thinkSeconds) {
    if (options.hands) hands_.emplace(options.seed, *options.hands);
    brain_.SetPlanInterval(options.planSeconds);
    // These closures share ownership of the terrain instead of capturing this, so they don't
    // depend on the rider's address.
    brain_.SetCeiling([terrain = terrain_](float x) { return terrain->CeilingAt(x); });
    brain_.SetTerrainTop([terrain = terrain_](float x0, float x1) { return terrain->GroundHighestOver(x0, x1); });
    brain_.SetCeilingBottom([terrain = terrain_](float x0, float x1) { return terrain->CeilingLowestOver(x0, x1); });
}

RidingControls BikeRider::Next(Bike& bike, float dt, float handsDt) {
    clock_ += handsDt;
    sinceThought_ += dt;
    // Frame times add up short of a round figure by a rounding error.
    constexpr float kRounding = 1e-4f;
    if (!meant_ || sinceThought_ + kRounding >= thinkSeconds_) {
        // The brain gets all the time since its last decision: thinking every 0.1 s at 0.02 s a
        // frame, it is passed about 0.1.
        meant_ = Think(bike, sinceThought_);
        sinceThought_ = 0;
    }
    // Copied before nitro is cleared, so the tap goes out in this call alone.
    const RidingControls meant = *meant_;
    meant_->nitro = false;  // a tap, not held with the rest
    return hands_ ? hands_->Press(meant, clock_) : meant;
}

RidingControls BikeRider::Think(Bike& bike, float dt) {
    AutopilotSense sense;
    sense.position = bike.BikeBody->position();
    sense.velocity = bike.VelocityVector();
    sense.pitch = bike.BikePitchAngle();
    sense.angularVelocity = bike.BikeBody->angularVelocity();
    sense.frontOnGround = bike.IsFrontTouchingGround();
    sense.backOnGround = bike.IsBackTouchingGround();
    sense.nitroActive = bike.IsNitroActive();
    sense.inLoop = !throughLoops_ && terrain_->InLoop(sense.position.x, sense.position.y);

    return brain_.Decide(
        sense,
        [this](float x) {
            return ground_.Get(x, [terrain = terrain_.get()](float at) { return terrain->GroundAt(at); });
        },
        dt);
}

}  // namespace game
