#pragma once

// The reference riders on every level: each ride is one run of the game
// (`nitroridge --headless --rider R --level N`), read back from its summary line. The table of
// results, with the difficulty curve it is measured against, is the level generator's report
// (data/levels/REPORT.md), which names the levels it was ridden on by a hash of their files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/controls/RiderSkill.h"

namespace ridesweep {

struct Ride {
    int level = 0;
    game::RiderSkill rider = game::RiderSkill::Expert;
    std::string result = "no summary";  // finished, crashed, timed-out, riding, or what went wrong
    float left = 0;                     // s on the clock at the end
    float x = 0;                        // m along the level where the ride ended
    std::string reason;                 // the summary's word for a loss
    std::string replayed;               // what the game's --verify said of the ride's replay
    bool Reproduced() const { return replayed.find(": holds:") != std::string::npos; }

    // Won within the level's time.
    bool Finished() const { return result == "finished" && left >= 0; }
    // 0 for a ride that was not won.
    int Stars() const;
    // One row of the report's table.
    std::string Row() const;
};

// The game's command line for one ride, recording its replay into `replay`.
std::string RideCommand(const std::filesystem::path& game, const std::filesystem::path& data, int level,
                        game::RiderSkill rider, const std::filesystem::path& replay);
// Reads a ride from the game's output (its summary line); a missing line or a failed game is
// kept in `result`.
Ride ParseRide(int level, game::RiderSkill rider, const std::string& output, bool gameExitedCleanly);
// Rides once, in a process of its own, and verifies the ride's replay in another.
Ride RideOnce(const std::filesystem::path& game, const std::filesystem::path& data, int level, game::RiderSkill rider);

struct Job {
    int level;
    game::RiderSkill rider;
};
// The jobs side by side in up to `processes` games at once; the rides in the order of the jobs.
std::vector<Ride> RideAll(const std::filesystem::path& game, const std::filesystem::path& data,
                          const std::vector<Job>& jobs, unsigned processes);

// Every level number with every rider, level by level.
std::vector<Job> AllJobs(int levelCount);

// A hash of what the rides depend on in the data: the level files in the order the game plays
// them, and the bike tuning. Sixteen hex digits.
std::string DataHash(const std::filesystem::path& data);

// One goal of the difficulty curve and what the rides made of it.
struct Goal {
    std::string what;
    std::string measured;
    bool met = false;
};
std::vector<Goal> CurveGoals(const std::vector<Ride>& rides);

// The report: the goals, a count per rider and block of levels, and the table.
std::string Report(const std::vector<Ride>& rides, const std::string& dataHash);

// The rides and hash written in a report; nothing if the text is no report.
struct ReadReport {
    std::string dataHash;
    std::vector<Ride> rides;
};
std::optional<ReadReport> ParseReport(const std::string& text);

}  // namespace ridesweep
