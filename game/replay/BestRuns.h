#pragma once

#include <filesystem>
#include <optional>

#include "game/replay/GhostTrack.h"
#include "game/replay/Replay.h"

namespace game {

// A level's best run: its replay (which proves it) and its ghost.
struct BestRun {
    Replay replay;
    GhostTrack ghost;
};

// The best run of each level, kept with the saved progress: in the profile's folder "best", as
// level_N.nrr (the replay) and level_N.ghost. Only a finished ride can be a best run; a faster
// finish replaces it.
class BestRuns {
public:
    explicit BestRuns(const std::filesystem::path& profileFolder) : folder_(profileFolder / "best") {}

    // None when the level has none, or when its files cannot be read (that is logged).
    std::optional<BestRun> Load(int level) const;
    // Keeps the run if it finished faster than the kept one; true when it was kept. A run that
    // cannot be written is logged and not kept.
    bool Offer(const BestRun& run) const;

    std::filesystem::path ReplayFile(int level) const;
    std::filesystem::path GhostFile(int level) const;

private:
    std::filesystem::path folder_;
};

}  // namespace game
