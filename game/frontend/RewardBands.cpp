/*
 * Looks up the bike a level's band gives in a fixed table and keeps ownership in the preferences,
 * one integer per bike under its own key.
 */
#include "game/frontend/RewardBands.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/state/GlobalValuesManager.h"

namespace game {
namespace {

constexpr std::array<int, RewardBands::kBandCount> kBandBikes{14, 15, 16, 17, 18, 7, 13, 9, 10,
                                                              11, 12, 3,  4,  5,  8, 6,  2};

std::string UnlockKey(int bikeId) { return "UnlockBike" + std::to_string(bikeId); }

}  // namespace

std::optional<int> RewardBands::BikeOfLevel(int level) {
    if (level < 1 || level > kLastBandLevel) return std::nullopt;
    // Integer division turns levels 1 to 5 into index 0, bike 14, and level 85 into 84 / 5 = 16,
    // the last entry, bike 2.
    return kBandBikes[static_cast<size_t>((level - 1) / kLevelsPerBand)];
}

bool RewardBands::Owned(int bikeId) { return bikeId == 1 || engine::Prefs::GetInt(UnlockKey(bikeId), 0) == 1; }

void RewardBands::GiveBike(int bikeId) {
    using G = GlobalValuesManager;
    engine::Log::Info(engine::Log::Cat("解锁摩托车", bikeId));
    engine::Prefs::SetInt(UnlockKey(bikeId), 1);
    G::isUnlockBike = true;
    G::choseBike = G::ClampBike(bikeId);
    engine::Prefs::SetInt("ChoseBike", G::choseBike);
}

}  // namespace game
