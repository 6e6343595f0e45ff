/*
 * Hands over a bike for coins or for watched videos, and answers what the player can afford and
 * how many bikes are owned. Both ways of getting a bike write the saved store in one transaction
 * and change the matching globals along with it. If the transaction throws, the globals are put
 * back and the exception goes on to the caller; the notice flags are raised only after success.
 */
#include "game/frontend/BikePurchase.h"

#include <string>

#include "engine/storage/Prefs.h"
#include "game/frontend/BikeCatalogue.h"
#include "game/frontend/RewardBands.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

using G = GlobalValuesManager;

namespace {

// The bike owned and in use, inside the caller's transaction.
void OwnAndRide(int bikeId) {
    engine::Prefs::SetInt("UnlockBike" + std::to_string(bikeId), 1);
    G::choseBike = bikeId;
    engine::Prefs::SetInt("ChoseBike", bikeId);
}

}  // namespace

bool BikePurchase::Buy(int bikeId, int price) {
    // Bike 1 is not for sale, and a negative price is refused because subtracting it would add
    // coins.
    if (bikeId < 2 || bikeId > G::kBikeCount || price < 0 || RewardBands::Owned(bikeId) || G::coin < price)
        return false;
    // The globals live outside the store, so a failed transaction cannot restore them; these
    // copies do.
    const int coinsBefore = G::coin, bikeBefore = G::choseBike;
    try {
        engine::Prefs::Transaction([&] {
            G::coin -= price;
            engine::Prefs::SetInt("Coin", G::coin);
            OwnAndRide(bikeId);
        });
    } catch (...) {
        G::coin = coinsBefore;
        G::choseBike = bikeBefore;
        throw;
    }
    G::changeCoin = true;
    G::isUnlockBike = true;
    return true;
}

int BikePurchase::UnlockVideos(int bikeId) {
    return engine::Prefs::GetInt("WatchVideoToUnlockBike" + std::to_string(bikeId), 0);
}

bool BikePurchase::AddUnlockVideo(int bikeId) {
    if (bikeId < 2 || bikeId > G::kBikeCount || RewardBands::Owned(bikeId)) return false;
    const std::string countKey = "WatchVideoToUnlockBike" + std::to_string(bikeId);
    const int count = UnlockVideos(bikeId) + 1;
    // Videos one and two only store the count and return false, which here does not mean failure.
    if (count < kUnlockVideos) {
        engine::Prefs::SetInt(countKey, count);
        return false;
    }
    // The third video is the bike: a count stored without it would lose the reward.
    const int bikeBefore = G::choseBike;
    try {
        engine::Prefs::Transaction([&] {
            engine::Prefs::SetInt(countKey, count);
            OwnAndRide(bikeId);
        });
    } catch (...) {
        G::choseBike = bikeBefore;
        throw;
    }
    // Reached only once the transaction has gone through, so no flag announces a bike that was not
    // saved.
    G::isAllUnlockSkin = true;
    G::isUnlockBike = true;
    return true;
}

int BikePurchase::CheapestAffordable() {
    int best = 0;
    for (int bike = 2; bike <= G::kBikeCount; ++bike) {
        const int price = BikeCatalogue::Price(bike);
        if (RewardBands::Owned(bike) || price > G::coin) continue;
        // The strict comparison keeps the lower id on equal prices. With 1300 coins and only bike
        // 1 owned, bikes 2, 3 and 4 qualify and bike 2 wins at 600.
        if (best == 0 || price < BikeCatalogue::Price(best)) best = bike;
    }
    return best;
}

int BikePurchase::OwnedCount() {
    int owned = 0;
    for (int bike = 1; bike <= G::kBikeCount; ++bike) owned += RewardBands::Owned(bike) ? 1 : 0;
    return owned;
}

}  // namespace game
