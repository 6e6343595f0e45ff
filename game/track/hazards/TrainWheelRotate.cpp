/*
 * Turns its object by a fixed step on each Update, without time scaling.
 */
#include "game/track/hazards/TrainWheelRotate.h"

#include "engine/core/Transform.h"

namespace game {

void TrainWheelRotate::Update() { transform().Rotate({-1, 0, 0}, kDegreesPerFrame); }

}  // namespace game
