/*
 * Reads the way points once on creation; StartRun then switches the run sound on and sends the
 * target along the stored positions.
 */
#include "game/track/hazards/OrangutanStart.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/track/hazards/HazardSound.h"
#include "game/track/movers/WayPoints.h"

namespace game {

void OrangutanStart::Awake() { waypoints = WayPointPositions(wayPointsTR); }

void OrangutanStart::StartRun() {
    SwitchHazardSound(runSound, true);
    // The path tween needs both a target and a point.
    if (!target || waypoints.empty()) return;
    firstRun = engine::Tweens::Path(target->transform(), waypoints, duratime, pathType);
}

}  // namespace game
