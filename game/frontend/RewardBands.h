#pragma once

#include <optional>

namespace game {

// The reward bands: levels 1..85 in seventeen bands of five, the fifth level of each handing out
// the band's bike. Levels past the last band belong to none.
struct RewardBands {
    static constexpr int kLevelsPerBand = 5;
    static constexpr int kBandCount = 17;
    static constexpr int kLastBandLevel = kLevelsPerBand * kBandCount;  // 85

    // The band's bike of a level, or none past the bands (or below level 1).
    static std::optional<int> BikeOfLevel(int level);
    // 1..5: where the level sits in its band.
    static int PositionInBand(int level) { return (level - 1) % kLevelsPerBand + 1; }
    static bool IsBandEnd(int level) { return BikeOfLevel(level) && PositionInBand(level) == kLevelsPerBand; }
    // Whether the bike is the player's: bike 1 always, the others by their stored "UnlockBike" + id.
    static bool Owned(int bikeId);
    // Stores the bike as owned and chosen for the next rides.
    static void GiveBike(int bikeId);
};

}  // namespace game
