#pragma once

namespace game {

// The clock a ride starts with (and gets back on a revive), in seconds.
inline constexpr float kBattleTimeLimit = 120;      // s, every battle track
inline constexpr float kFirstLevelsTimeLimit = 60;  // s, levels 1 to kFirstLevelsEnd
inline constexpr int kFirstLevelsEnd = 10;
inline constexpr int kLongLevel = 73;
inline constexpr float kLongLevelTimeLimit = 110;  // s, level kLongLevel alone
inline constexpr int kLateLevelsStart = 76;
inline constexpr float kLateLevelsTimeLimit = 105;  // s, levels kLateLevelsStart and later
inline constexpr float kDefaultTimeLimit = 90;      // s, every other level

// Seconds on the clock at the start of a ride on that level (the level is ignored in battles).
constexpr float RideTimeLimit(int level, bool battle) {
    if (battle) return kBattleTimeLimit;
    if (level <= kFirstLevelsEnd) return kFirstLevelsTimeLimit;
    if (level >= kLateLevelsStart) return kLateLevelsTimeLimit;
    if (level == kLongLevel) return kLongLevelTimeLimit;
    return kDefaultTimeLimit;
}

// Stars for a won ride, from the seconds left on its clock (both bands include their boundary).
inline constexpr float kThreeStarsSecondsLeft = 15;  // s
inline constexpr float kTwoStarsSecondsLeft = 10;    // s

constexpr int RideStars(float secondsLeft) {
    if (secondsLeft >= kThreeStarsSecondsLeft) return 3;
    if (secondsLeft >= kTwoStarsSecondsLeft) return 2;
    return 1;
}

}  // namespace game
