/*
 * Checks that a recorded ride still comes out the same. ReplayToRide puts the recording's settings
 * into the options, UnjudgedReplay turns down one made by a different game version, and Judge
 * compares the ride that followed with the stored result.
 */
#include "app/Replays.h"

#include <cstdio>

namespace app {

std::shared_ptr<const game::Replay> ReplayToRide(Options& options) {
    // With both options given, the file to verify is the one ridden.
    const std::optional<std::filesystem::path>& file = options.verify ? options.verify : options.replay;
    if (!file) return nullptr;
    auto replay = std::make_shared<game::Replay>(game::ReadReplayFile(*file));
    // Changed only once the file has been read, so a read that throws leaves the options as they
    // were.
    options.level = replay->level;
    options.seed = replay->seed;
    options.seedGiven = true;
    options.frameTime = replay->frameTime;
    return replay;
}

game::ReplayResult ResultOf(const RideSummary& s) { return {s.result, s.reason, s.time, s.x, s.left}; }

std::optional<Verdict> UnjudgedReplay(const std::filesystem::path& file, const game::Replay& replay) {
    // Nothing returned means the versions match and the ride can be judged.
    if (replay.gameVersion == game::GameVersion()) return std::nullopt;
    return Verdict{3, "verify: " + file.string() + ": recorded by Nitroridge " + replay.gameVersion + ", this is " +
                          std::string(game::GameVersion()) + ": not judged"};
}

Verdict Judge(const std::filesystem::path& file, const game::Replay& replay, const RideSummary& replayed) {
    const game::ReplayResult& was = replay.recorded;
    const game::ReplayResult now = ResultOf(replayed);
    // A very long path cuts the message short at 399 characters; the status is unaffected.
    char line[400];
    if (now == was) {
        std::snprintf(line, sizeof line, "verify: %s: holds: level %d %s in %.2f s at x=%.2f", file.string().c_str(),
                      replay.level, was.result.c_str(), was.time, was.x);
        return {0, line};
    }
    std::snprintf(line, sizeof line,
                  "verify: %s: does not hold: recorded %s in %.2f s at x=%.2f (reason %s), replayed %s in %.2f s at "
                  "x=%.2f (reason %s)",
                  file.string().c_str(), was.result.c_str(), was.time, was.x, was.reason.c_str(), now.result.c_str(),
                  now.time, now.x, now.reason.c_str());
    return {1, line};
}

}  // namespace app
