/*
 * Rewrites the world rotation on waking and in each LateUpdate, after that frame's Updates may
 * have turned the parents.
 */
#include "game/vehicle/FreezeGlobalRotation.h"

#include "engine/core/Transform.h"

namespace game {

void FreezeGlobalRotation::Awake() { Apply(); }

void FreezeGlobalRotation::LateUpdate() { Apply(); }

void FreezeGlobalRotation::Apply() {
    if (Active) transform().SetEulerAngles(RotationEulerAngles);
}

}  // namespace game
