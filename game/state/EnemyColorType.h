#pragma once

#include <cstdint>

namespace game {

// Which rider a rider unit is in a battle: the four opponents by colour, then the player.
enum class EnemyColorType : std::int32_t {
    EnemyBlue = 0,
    EnemyPurple = 1,
    EnemyYellow = 2,
    EnemyWhite = 3,
    player = 4
};

}  // namespace game
