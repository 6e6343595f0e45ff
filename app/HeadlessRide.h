#pragma once

#include <string>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

struct RideSummary {
    int level = 0;
    std::string result;  // finished, crashed, timed-out or riding
    float time = 0;      // ride clock used, seconds
    float x = 0;         // the bike's distance along the level, metres
    float left = 0;      // seconds left on the level's clock when the ride ended
    std::string reason;  // what ended a crashed ride (head, river, ball, orangutan, other), time-out: time
    long frames = 0;     // frames run after the load
    double seconds = 0;  // the wall time those frames took
};

// Loads "Game" for the level and runs it at a fixed frame time until it ends or the time is up.
RideSummary RunHeadlessRide(engine::Engine& engine, const Options& options);
std::string FormatSummary(const RideSummary& summary);

}  // namespace app
