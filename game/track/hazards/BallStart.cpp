/*
 * Sends the target along its way points as soon as Awake runs; without a target or points no tween
 * starts.
 */
#include "game/track/hazards/BallStart.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/track/movers/WayPoints.h"

namespace game {

void BallStart::Awake() {
    waypoints = WayPointPositions(wayPointsTR);
    if (target && !waypoints.empty())
        firstRun = engine::Tweens::Path(target->transform(), waypoints, duratime, pathType);
}

}  // namespace game
