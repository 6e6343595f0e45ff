/*
 * Turns the object about z; at 3 degrees a step, a full turn takes 120 physics steps.
 */
#include "game/track/movers/Rotate.h"

#include "engine/core/Transform.h"

namespace game {

void Rotate::FixedUpdate() { transform().Rotate({0, 0, kDegreesPerStep}); }

}  // namespace game
