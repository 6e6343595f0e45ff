/*
 * Draws four different opponent skins by removing each drawn one from a shrinking list, then
 * publishes them in the global state.
 */
#include "game/battle/OpponentSkins.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

using G = GlobalValuesManager;

std::array<int, 4> DrawOpponentSkins(const OpponentSkinDraw& draw, int playerBike) {
    std::vector<int> skinList;
    for (int skin = 1; skin <= draw.poolSize; ++skin)
        if (skin != playerBike) skinList.push_back(skin);
    std::array<int, 4> drawn{};
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        // Caps the position at the list's end. With pool 18 and player bike 5, 17 skins remain and
        // Blue draws from 0..16. The pool must leave at least four skins.
        const int last = std::min(draw.lastPosition[k], static_cast<int>(skinList.size()) - 1);
        const auto position = static_cast<std::size_t>(engine::Random::RangeInclusive(0, last));
        drawn[k] = skinList[position];
        // White's skin stays in the list: nobody draws after it.
        if (k + 1 < drawn.size()) skinList.erase(skinList.begin() + static_cast<std::ptrdiff_t>(position));
    }
    G::enemyBlueSkinIndex = drawn[0];
    G::enemyPurpleSkinIndex = drawn[1];
    G::enemyYellowSkinIndex = drawn[2];
    G::enemyWhiteSkinIndex = drawn[3];
    return drawn;
}

}  // namespace game
