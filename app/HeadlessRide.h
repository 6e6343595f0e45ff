#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}
namespace game {
struct Replay;
struct BestRun;
}  // namespace game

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
    // A campaign's rides also say what they earned.
    std::optional<int> stars;
    std::optional<int> coins;
    // With --framing, the framing's line.
    std::string framing;
};

// How the loaded ride stands: finished, crashed, timed-out or riding, as its flow controller acted
// on it (or, in a scene without one, as its flags say).
const char* RideResult();
// What ended the loaded ride, in a word a script can read (head, river, ball, orangutan, other,
// time; none when it was won or goes on).
std::string FailReasonWord();
// The player's bike along the level, metres: the spawn point when no rider came.
float BikeDistance();

// Loads "Game" for the level and runs it at a fixed frame time until it ends or the time is up.
// With `play` the replay rides (its level, frame time and frames; the seed and bike are the
// engine's and the game state's); with `record` the ride's replay and ghost are written into it.
RideSummary RunHeadlessRide(engine::Engine& engine, const Options& options,
                            const std::shared_ptr<const game::Replay>& play = nullptr, game::BestRun* record = nullptr);
// The loaded ride as it stands, `start` being the game time it began at.
RideSummary SummariseRide(double start);
std::string FormatSummary(const RideSummary& summary);

}  // namespace app
