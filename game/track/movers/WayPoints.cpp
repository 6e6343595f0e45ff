/*
 * Collects positions in list order and skips empty handles, so the result can be shorter and its
 * indices may differ from the input's.
 */
#include "game/track/movers/WayPoints.h"

#include "engine/core/GameObject.h"

namespace game {

std::vector<engine::Vec3> WayPointPositions(const std::vector<engine::Handle<engine::GameObject>>& wayPoints) {
    std::vector<engine::Vec3> out;
    for (const auto& point : wayPoints) {
        if (point) out.push_back(point->transform().position());
    }
    return out;
}

}  // namespace game
