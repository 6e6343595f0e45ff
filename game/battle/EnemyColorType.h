#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/state/EnemyColorType.h"

namespace game {

inline constexpr int kOpponentCount = 4;
inline constexpr int kBattleRiderCount = kOpponentCount + 1;

// The keys of the ranking and of the finish order; the opponents' are also their root names.
inline constexpr std::string_view kPlayerRiderKey = "Player";
inline constexpr std::array<std::string_view, kOpponentCount> kOpponentKeys = {"EnemyBlue", "EnemyPurple",
                                                                               "EnemyYellow", "EnemyWhite"};
inline constexpr std::array<EnemyColorType, kOpponentCount> kOpponentColours = {
    EnemyColorType::EnemyBlue, EnemyColorType::EnemyPurple, EnemyColorType::EnemyYellow, EnemyColorType::EnemyWhite};

std::string_view RiderKey(EnemyColorType colour);
std::optional<EnemyColorType> ColourOfKey(std::string_view key);
// The bike id a rider is dressed in: the opponent's drawn skin, or the player's effective bike.
int SkinOf(EnemyColorType colour);

}  // namespace game
