#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessRide.h"
#include "game/replay/Replay.h"

namespace app {

// The replay a run rides (--replay or --verify), read before the engine starts: its level and seed
// become the run's. Nothing when the run rides no replay; throws game::ReplayError for a bad file.
std::shared_ptr<const game::Replay> ReplayToRide(Options& options);

game::ReplayResult ResultOf(const RideSummary& summary);

// What --verify says of a replay and the ride it gave, and the status to end with: 0 when the
// recorded result, time and distance hold, 1 when they do not, 3 for a replay of another version
// (which is not judged: another version may ride differently).
struct Verdict {
    int status = 0;
    std::string message;
};
// Before riding: the verdict when the replay cannot be judged by this game.
std::optional<Verdict> UnjudgedReplay(const std::filesystem::path& file, const game::Replay& replay);
Verdict Judge(const std::filesystem::path& file, const game::Replay& replay, const RideSummary& replayed);

}  // namespace app
