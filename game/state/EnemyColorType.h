#pragma once

#include <cstdint>

namespace game {

// The four opponents and the player, as the skin and prize screens number them.
enum class EnemyColorType : std::int32_t {
    EnemyBlue = 0,
    EnemyPurple = 1,
    EnemyYellow = 2,
    EnemyWhite = 3,
    player = 4
};

}  // namespace game
