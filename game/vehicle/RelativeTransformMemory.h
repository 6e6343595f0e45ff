#pragma once

#include "engine/core/Math.h"

namespace game {

// Where a body part lay relative to a reference object, so it can be put back there later.
struct RelativeTransformMemory {
    engine::Vec3 RelativePosition;  // world-space offset from the reference object
    float RelativeRotation = 0;     // z angle minus the reference's z angle, degrees
};

}  // namespace game
