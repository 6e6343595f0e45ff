#include "game/track/hazards/StartBikeForFly.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/track/hazards/OrangutanStart.h"
#include "game/track/movers/Rotate.h"
#include "game/track/movers/WayPoints.h"

namespace game {

void StartBikeForFly::Start() { waypoints = WayPointPositions(wayPointsTR); }

void StartBikeForFly::Fly() {
    // Every wheel and the rider touch it in turn; one flight is all there is.
    if (flown_) return;
    flown_ = true;
    if (bikeRotate) bikeRotate->SetEnabled(true);
    if (target && !waypoints.empty())
        firstRun = engine::Tweens::Path(target->transform(), waypoints, duratime, pathType);
    Invoke("Run", kRunDelaySeconds, [this] { Run(); });
}

void StartBikeForFly::Run() {
    if (orangutanStart) orangutanStart->StartRun();
}

}  // namespace game
