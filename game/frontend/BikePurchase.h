#pragma once

namespace game {

// Buying a bike with coins. The balance, the bike owned and the bike in use change together, in
// one transaction of the saved store: a kill at any moment leaves the old state or the new one,
// never coins spent without the bike.
struct BikePurchase {
    // False, changing nothing, when the bike is owned already, out of range, or dearer than the
    // balance (coins never go below zero).
    static bool Buy(int bikeId, int price);
    static constexpr int kUnlockVideos = 3;
    // One more rewarded video toward the bike. The third one makes it the player's and puts it in
    // use, in one transaction with the count. True when that video unlocked it.
    static bool AddUnlockVideo(int bikeId);
    static int UnlockVideos(int bikeId);
    // The cheapest bike not owned that the balance pays for, by the shop's prices; 0 when none.
    static int CheapestAffordable();
    static int OwnedCount();
};

}  // namespace game
