#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

struct BattleRider {
    std::string key, name;
    float finishTime = -1;  // s of race time when it crossed; negative: it did not
};

struct BattleSummary {
    int track = 0;
    int place = 0;     // the player's, 1..5
    float time = 0;    // the player's finish time, or the race time when the run ended
    float ranFor = 0;  // s of race time when the run ended
    // How the race ended: "everyone" (five in), "player" (the player in, a result screen up),
    // "crashed" (the player down, his result screen follows), "time-out", or "riding" (it had not).
    std::string ending = "riding";
    int riders = 0;
    int finished = 0;                 // riders past the finish
    std::vector<BattleRider> places;  // best first
};

// Rides battle track options.battle headless (the autopilot as the player unless --idle) until
// all five riders are past the finish or the battle's time limit is over.
BattleSummary RunHeadlessBattle(engine::Engine& engine, const Options& options);
// "battle: track=N place=P time=S riders=5 finished=F", then the line of the five places.
std::string FormatBattleSummary(const BattleSummary& summary);

}  // namespace app
