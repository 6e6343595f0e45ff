/*
 * Searches for the rider by name at intervals and dresses it once; an emptied handle starts the
 * search again.
 */
#include "game/art/PlayerRiderArt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/art/RiderUnitArt.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

void PlayerRiderArt::LateUpdate() {
    if (rider_) return;
    retryIn_ -= engine::Time::UnscaledDeltaTime();
    if (retryIn_ > 0) return;
    // Reset before searching, so a miss also waits the full interval.
    retryIn_ = kRetrySeconds;
    engine::GameObject* found = engine::GameObject::Find(kRiderName);
    if (!found) return;
    AttachRiderUnitArt(*found, GlobalValuesManager::EffectiveBikeId());
    rider_ = found;
}

}  // namespace game
