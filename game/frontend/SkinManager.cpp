/*
 * Works out which bike a rider unit should wear and attaches its art on enabling. Opponents take
 * theirs by colour from the shared game state, the player from the effective bike.
 */
#include "game/frontend/SkinManager.h"

#include "engine/core/GameObject.h"
#include "game/art/RiderUnitArt.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

using G = GlobalValuesManager;

void SkinManager::Apply(engine::GameObject& unit, int bikeId) { AttachRiderUnitArt(unit, G::ClampBike(bikeId)); }

int SkinManager::BikeOf(EnemyColorType color, int fallback) {
    switch (color) {
        case EnemyColorType::EnemyBlue: return G::enemyBlueSkinIndex;
        case EnemyColorType::EnemyPurple: return G::enemyPurpleSkinIndex;
        case EnemyColorType::EnemyYellow: return G::enemyYellowSkinIndex;
        case EnemyColorType::EnemyWhite: return G::enemyWhiteSkinIndex;
        case EnemyColorType::player: break;
    }
    return fallback;
}

int SkinManager::ChosenBike() {
    if (isPlayer) return G::EffectiveBikeId();
    // The player colour has no dealt index, so such a unit keeps its own skinIndex. The raw value
    // is stored, and clamping applies to the result alone.
    skinIndex = BikeOf(selfColorType, skinIndex);
    // A dealt index of 0 (nothing dealt yet) or a stored value out of range: the nearest bike.
    return G::ClampBike(skinIndex);
}

void SkinManager::OnEnable() { Apply(gameObject(), ChosenBike()); }

}  // namespace game
