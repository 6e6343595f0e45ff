#include "game/vehicle/StuntCounter.h"

#include "game/audio/MusicManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"

namespace game {

using G = GlobalValuesManager;

void StuntCounter::Awake() {
    if (!bike) return;
    bike->onLanded = [self = engine::Handle<StuntCounter>(this)] {
        if (self) self->Landed();
    };
}

// Runs with the bike's own frame (it is made right after the bike) and skips the frames the bike skips.
void StuntCounter::Update() {
    if (!bike || !bike->enabled() || bike->IsWaitingToRace()) return;
    const bool touching = bike->IsTouchingGround();
    if (!touching && !G::isOverPanelShow) {
        const float angle = bike->BikeRotationAngle();
        if (!hasCount) {
            hasCount = true;
            forwardfkRotation = angle;
        }
        if (G::IsRotatingCW || G::isGameOver) isRotatingCw = true;
        // A back flip counts only if CW never came during the flight, also after it was counted.
        if (isRotatingCw && backFlipCounted) {
            canSpeedUp = false;
            backFlipCounted = false;
        }
        const bool backFlip = angle > kBackFlipAngle && angle > forwardfkRotation && G::IsRotatingCCW &&
                              !hasRotateOneRound && !isRotatingCw && !bike->isEnemy;
        const bool frontFlip =
            G::IsRotatingCW && angle > kFrontFlipFrom && angle < kFrontFlipTo && !hasRotateOneRound && !bike->isEnemy;
        if (backFlip || frontFlip) {
            if (MusicManager* audio = MusicManager::instance) audio->PlayLoudSound(MusicManager::kFlip, false);
            hasRotateOneRound = true;
            canSpeedUp = true;
            backFlipCounted = backFlip;
        }
    } else {
        hasCount = false;
        hasRotateOneRound = false;
        backFlipCounted = false;
    }
    if (touching) isRotatingCw = false;
}

void StuntCounter::Landed() {
    if (!canSpeedUp || bike->isEnemy) return;
    bike->NitrogenSpeedUp();
    canSpeedUp = false;
}

}  // namespace game
