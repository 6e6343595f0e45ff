#pragma once

#include <string>
#include <vector>

namespace game {

struct RiderStanding {
    std::string key;   // "Player", "EnemyBlue", ...
    std::string name;  // as the rank lines show it
    bool finished = false;
    float x = 0;  // the bike's world x
};

// The five riders of the running battle: those past the finish in the order they crossed, then
// the others by how far right their bikes are (level riders in the order Player, Blue, Purple,
// Yellow, White). Riders that are missing are left out.
std::vector<RiderStanding> CurrentStandings();

}  // namespace game
