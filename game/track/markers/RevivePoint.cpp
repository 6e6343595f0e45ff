/*
 * Stores or clears the global revive point at every player crossing, so a later crossing replaces
 * an earlier one. If no bike has been found, a storing point leaves the old value in place.
 */
#include "game/track/markers/RevivePoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/PlayerBikeLookup.h"

namespace game {

using G = GlobalValuesManager;

void RevivePoint::OnEnable() { FineBike(*this, bikeTR); }

void RevivePoint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.layer() != kPlayerLayer) return;
    engine::Log::Info("重置复活点");
    if (isResetZero) {
        G::revivePoint = {};
    } else if (bikeTR) {
        G::revivePoint = bikeTR->transform().localPosition();
    }
}

}  // namespace game
