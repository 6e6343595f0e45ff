/*
 * Grants the shared permission to spawn chasers when the level starts, then withdraws it and
 * switches itself off.
 */
#include "game/track/hazards/StartBallForWarn.h"

#include "engine/core/GameObject.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

using G = GlobalValuesManager;

void StartBallForWarn::Start() {
    // Zero turns the glimpse off; otherwise it plays from that level onwards.
    if (G::showStarAniLevel == 0 || G::currentLevel < G::showStarAniLevel) return;
    G::isCanSpawnSnowBall = true;
    Invoke("EndGlimpse", kGlimpseSeconds, [this] {
        G::isCanSpawnSnowBall = false;
        gameObject().SetActive(false);
    });
}

}  // namespace game
