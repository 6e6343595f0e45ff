#pragma once

// Builds the game's levels from hand-made surface pieces. The same level number always gives the
// same text, byte for byte, so the committed files in data/levels can be checked against it.

#include <string>

namespace levelgen {

inline constexpr int kLevelCount = 100;

// "level_007.json"
std::string LevelFileName(int levelNumber);

// The level file text (pretty-printed JSON ending in a newline) for levelNumber in 1..kLevelCount.
std::string GenerateLevelJson(int levelNumber);

}  // namespace levelgen
