#pragma once

#include <array>

namespace game {

// The eighteen bikes as the screens show them: four attribute bars of five cells, the shop's
// prices, and the bars' rule that compares a bike not owned with the bike in use. The riding
// physics never read these: a bike changes the look and the bars, not the ride.
struct BikeCatalogue {
    enum Attribute { MaxSpeed = 0, SpeedUp = 1, Nitrogen = 2, Grip = 3 };
    static constexpr int kAttributes = 4;
    static constexpr int kCells = 5;

    // 1..5; 0 for an id outside 1..18.
    static int Level(int bikeId, Attribute attribute);
    // Coins the shop asks for the bike; 0 for bike 1.
    static int Price(int bikeId);

    // The cells the shop's bars draw for the displayed bike: `lit` cells (cell 0 included) and the
    // frames that mark the bike's own level up to `framed` cells.
    struct Bar {
        int lit = 0;
        int framed = 0;
    };
    // An owned bike lights its own level; one not owned lights no more than the bike in use has.
    static std::array<Bar, kAttributes> ShopBars(int displayed, bool displayedOwned, int inUse);
};

}  // namespace game
