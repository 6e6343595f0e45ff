#pragma once

namespace game {

// Buying a bike with coins. The balance, the bike owned and the bike in use change together, in
// one transaction of the saved store: a kill at any moment leaves the old state or the new one,
// never coins spent without the bike.
struct BikePurchase {
    // False, changing nothing, when the bike is owned already, out of range, or dearer than the
    // balance (coins never go below zero).
    static bool Buy(int bikeId, int price);
    // The cheapest bike not owned that the balance pays for, by the shop's prices; 0 when none.
    static int CheapestAffordable();
    static int OwnedCount();
};

}  // namespace game
