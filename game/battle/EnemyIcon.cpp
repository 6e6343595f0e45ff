/*
 * Turns skinIndex into the avatar's picture, on enabling and on each Refresh; whoever changes the
 * index later must call Refresh, and without a ScreenArt nothing happens.
 */
#include "game/battle/EnemyIcon.h"

#include "engine/core/GameObject.h"
#include "game/art/ScreenArt.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

void EnemyIcon::OnEnable() { Refresh(); }

void EnemyIcon::Refresh() {
    if (!picture) picture = gameObject().GetComponent<ScreenArt>();
    if (!picture) return;
    picture->kind = ScreenArt::Kind::Bike;
    picture->bikeId = GlobalValuesManager::ClampBike(skinIndex);
}

}  // namespace game
