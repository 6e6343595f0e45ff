/*
 * Looks up bike levels and prices in fixed tables and derives the shop's bars from the levels. Ids
 * start at 1 and the tables at 0, so each lookup checks the range before subtracting one, and an
 * unknown id yields zeros.
 */
#include "game/frontend/BikeCatalogue.h"

#include <algorithm>

namespace game {
namespace {

// Both tables are sized by this; raising it without adding entries would fill the new ones with
// zeros.
constexpr int kBikes = 18;

// MaxSpeed, SpeedUp, Nitrogen, Grip of bikes 1..18.
constexpr int kLevels[kBikes][BikeCatalogue::kAttributes] = {
    {1, 1, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}, {3, 2, 2, 1}, {3, 3, 2, 1}, {4, 3, 2, 1},
    {4, 3, 2, 2}, {5, 4, 3, 2}, {5, 4, 4, 3}, {5, 5, 4, 3}, {5, 5, 5, 3}, {5, 5, 5, 4},
    {5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5},
};

// Coins by bike: dearer as the bars grow; the special riders cost the most.
constexpr int kPrices[kBikes] = {0,    600,  900,  1200, 1600, 2000, 2500, 3000,  3600,
                                 4200, 4800, 5500, 6200, 7000, 8000, 9000, 10000, 12000};

}  // namespace

int BikeCatalogue::Level(int bikeId, Attribute attribute) {
    if (bikeId < 1 || bikeId > kBikes) return 0;
    return kLevels[bikeId - 1][attribute];
}

int BikeCatalogue::Price(int bikeId) { return bikeId < 1 || bikeId > kBikes ? 0 : kPrices[bikeId - 1]; }

std::array<BikeCatalogue::Bar, BikeCatalogue::kAttributes> BikeCatalogue::ShopBars(int displayed, bool displayedOwned,
                                                                                   int inUse) {
    std::array<Bar, kAttributes> bars{};
    if (displayed < 1 || displayed > kBikes) return bars;
    for (int a = 0; a < kAttributes; ++a) {
        const auto attribute = static_cast<Attribute>(a);
        const int own = Level(displayed, attribute);
        // Bike 8 (5, 4, 3, 2), not owned, against bike 4 (3, 2, 2, 1) lights 3, 2, 2, 1 and frames
        // 5, 4, 3, 2. The lower bound of 1 keeps one cell lit even when inUse is no valid id.
        int lit = displayedOwned ? own : std::min(own, std::max(1, Level(inUse, attribute)));
        // Two comparisons the shop has always drawn this way.
        if (!displayedOwned && attribute == Nitrogen) {
            // The general rule would give 3 for this pair and 2 for the next.
            if (displayed == 11 && inUse == 8) lit = 2;
            if (displayed == 12 && inUse == 7) lit = 3;
        }
        bars[static_cast<size_t>(a)] = {lit, own};
    }
    return bars;
}

}  // namespace game
