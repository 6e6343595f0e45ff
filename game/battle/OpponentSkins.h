#pragma once

#include <array>
#include <vector>

namespace game {

// How a match screen draws the four opponents' skins: from the bikes 1..poolSize less the
// player's, without repeats, opponent k taking a uniform position in 0..lastPosition[k] of what
// is left (so the highest skins left are never drawn).
struct OpponentSkinDraw {
    int poolSize;
    std::array<int, 4> lastPosition;  // Blue, Purple, Yellow, White
};

inline constexpr OpponentSkinDraw kMatchPanelDraw{18, {16, 15, 14, 13}};
inline constexpr OpponentSkinDraw kGameMatchPanelDraw{13, {10, 9, 8, 7}};

// Draws the skins and stores them in the game state's four opponent skin fields; returns them.
std::array<int, 4> DrawOpponentSkins(const OpponentSkinDraw& draw, int playerBike);

}  // namespace game
