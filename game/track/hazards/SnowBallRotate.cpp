/*
 * Spins its object while time runs; at 60 frames a second that makes 600 degrees a second.
 */
#include "game/track/hazards/SnowBallRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void SnowBallRotate::Update() {
    if (engine::Time::TimeScale() != 0) transform().Rotate({0, 0, kDegreesPerFrame});
}

}  // namespace game
