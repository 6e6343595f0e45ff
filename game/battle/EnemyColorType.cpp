/*
 * Translates between opponent colours and rider keys by position. The enum's values index
 * kOpponentKeys, and a key's index picks from kOpponentColours, so a new opponent needs the same
 * place in the enum and in both arrays.
 */
#include "game/battle/EnemyColorType.h"

#include "game/frontend/SkinManager.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

using G = GlobalValuesManager;

std::string_view RiderKey(EnemyColorType colour) {
    // A value outside the table, the player's included, falls through to the player's key.
    const auto index = static_cast<std::size_t>(colour);
    return index < kOpponentKeys.size() ? kOpponentKeys[index] : kPlayerRiderKey;
}

std::optional<EnemyColorType> ColourOfKey(std::string_view key) {
    if (key == kPlayerRiderKey) return EnemyColorType::player;
    for (std::size_t i = 0; i < kOpponentKeys.size(); ++i)
        if (kOpponentKeys[i] == key) return kOpponentColours[i];
    return std::nullopt;
}

int SkinOf(EnemyColorType colour) { return G::ClampBike(SkinManager::BikeOf(colour, G::EffectiveBikeId())); }

}  // namespace game
