#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// A path as the movers take it: the world positions of its way-point objects that still exist.
std::vector<engine::Vec3> WayPointPositions(const std::vector<engine::Handle<engine::GameObject>>& wayPoints);

}  // namespace game
