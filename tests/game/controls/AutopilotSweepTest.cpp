#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/controls/RideTimeLimits.h"
#include "tests/support/GameProcess.h"
#include "tests/support/ScratchFolder.h"
#include "tools/levelgen/LevelGenerator.h"

namespace game {
namespace {

// One autopilot ride of a level in the built game, as a player would get it from
// `nitroridge --headless --autopilot --level N`.
struct SweepRow {
    int level = 0;
    std::string result = "no summary";
    float time = 0;   // s of the ride clock used
    float limit = 0;  // s the level gives
    float x = 0;      // m along the level where the ride ended
    // Frames with the bike or the ground ahead under a button, at 16:9 and at 4:3 (-1: unmeasured).
    long coveredWide = -1, coveredSquare = -1;
    std::string replayed = "not verified";  // what --verify said of the ride's replay
    bool Reproduced() const { return replayed.find(": holds:") != std::string::npos; }
    bool Passed() const { return result == "finished" && time <= limit; }
    bool FramedClear() const { return coveredWide == 0 && coveredSquare == 0; }
    float Margin() const { return limit - time; }
    // How it went wrong, in words for the table.
    std::string Failure() const {
        if (Passed()) return "";
        if (result == "finished") return "finished after the limit";
        if (result == "crashed") return "crashed at x " + std::to_string(static_cast<int>(x)) + " m";
        if (result == "timed-out" || result == "riding") {
            return "out of time at x " + std::to_string(static_cast<int>(x)) + " m";
        }
        return result;
    }
};

SweepRow Ride(int level, const std::filesystem::path& replays) {
    SweepRow row;
    row.level = level;
    row.limit = RideTimeLimit(level, false);
    const std::filesystem::path replay = replays / ("level" + std::to_string(level) + ".nrr");
    const support::GameRun run = support::RunGame("--headless --autopilot --framing --level " + std::to_string(level) +
                                                  " --record " + replay.string());
    std::smatch m;
    static const std::regex line(R"(ride: level=(\d+) result=(\S+) time=(\d+\.\d+) x=(-?\d+\.\d+))");
    if (std::regex_search(run.out, m, line)) {
        row.result = m[2];
        row.time = std::stof(m[3]);
        row.x = std::stof(m[4]);
    }
    static const std::regex framing(R"(framing: 16:9 frames=\d+ covered=(\d+) 4:3 frames=\d+ covered=(\d+))");
    if (std::regex_search(run.out, m, framing)) {
        row.coveredWide = std::stol(m[1]);
        row.coveredSquare = std::stol(m[2]);
    }
    // Also after its summary: a sanitizer's report comes at the exit.
    if (run.exitCode != 0) row.result = "the game failed";
    const support::GameRun verify = support::RunGame("--verify " + replay.string());
    row.replayed = verify.out.empty() ? "the verifying game said nothing" : verify.out;
    if (verify.exitCode != 0 && row.Reproduced()) row.replayed = "the verifying game failed";
    return row;
}

#ifdef NITRO_SANITIZED
// Under the sanitizers the last, hardest level of each block of ten; every level otherwise.
constexpr int kLevelStride = 10;
#else
constexpr int kLevelStride = 1;
#endif

// The rides are separate processes, so they run side by side.
std::vector<SweepRow> RideAll(int levelCount, const std::filesystem::path& replays) {
    const int levels = levelCount / kLevelStride;
    std::vector<SweepRow> rows(static_cast<std::size_t>(levels));
    std::atomic<int> next{0};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < workers; ++i) {
        pool.emplace_back([&] {
            for (int n = next++; n < levels; n = next++)
                rows[static_cast<std::size_t>(n)] = Ride((n + 1) * kLevelStride, replays);
        });
    }
    for (std::thread& t : pool) t.join();
    return rows;
}

// The sweep, ridden once for the tests that read it.
const std::vector<SweepRow>& Sweep() {
    static const support::ScratchFolder replays("sweep-replays");
    static const std::vector<SweepRow> rows = RideAll(levelgen::kLevelCount, replays.path());
    return rows;
}

std::string Table(const std::vector<SweepRow>& rows) {
    std::ostringstream out;
    char line[160];
    std::snprintf(line, sizeof line, "%5s  %-9s  %7s  %7s  %7s  %8s  %9s  %s\n", "level", "result", "time", "limit",
                  "margin", "x", "covered", "failure");
    out << line;
    for (const SweepRow& r : rows) {
        std::snprintf(line, sizeof line, "%5d  %-9s  %7.2f  %7.0f  %7.2f  %8.1f  %4ld/%-4ld  %s\n", r.level,
                      r.result.c_str(), r.time, r.limit, r.Margin(), r.x, r.coveredWide, r.coveredSquare,
                      r.Failure().c_str());
        out << line;
    }
    std::vector<SweepRow> slowest = rows;
    std::sort(slowest.begin(), slowest.end(),
              [](const SweepRow& a, const SweepRow& b) { return a.Margin() < b.Margin(); });
    const auto passed = std::count_if(rows.begin(), rows.end(), [](const SweepRow& r) { return r.Passed(); });
    out << "finished in time: " << passed << " of " << rows.size() << "; smallest margins:";
    for (std::size_t i = 0; i < std::min<std::size_t>(5, slowest.size()); ++i) {
        std::snprintf(line, sizeof line, " level %d %.2f s of %.0f s (%.2f s left)%s", slowest[i].level,
                      slowest[i].time, slowest[i].limit, slowest[i].Margin(), i + 1 < 5 ? "," : "");
        out << line;
    }
    out << "\n";
    return out.str();
}

// Every level is ridden by the autopilot from the start, without a revive, and must be finished
// within the level's time limit: a level it cannot finish is one a player would call unfair. Every
// ride is recorded, and its replay must give the same ride again.
TEST(AutopilotSweep, FinishesEveryLevelWithinItsTimeLimit) {
    const std::vector<SweepRow>& rows = Sweep();
    const std::string table = Table(rows);
    const std::filesystem::path file = support::ArtefactPath("autopilot-sweep.txt");
    std::ofstream(file) << table;
    std::cout << table;
    for (const SweepRow& r : rows) {
        EXPECT_TRUE(r.Passed()) << "level " << r.level << ": " << r.Failure();
        EXPECT_TRUE(r.Reproduced()) << "level " << r.level << ": " << r.replayed;
    }
}

// Every frame of those rides, on a wide screen and on a 4:3 one, the follow camera keeps the bike
// and the ground it rides onto next out from under the on-screen buttons (the "covered" column:
// frames where it did not, 16:9/4:3).
TEST(AutopilotSweep, TheCameraKeepsTheBikeClearOfTheButtons) {
    const std::vector<SweepRow>& rows = Sweep();
    for (const SweepRow& r : rows) {
        EXPECT_TRUE(r.FramedClear()) << "level " << r.level << ": " << r.coveredWide << " frames covered at 16:9, "
                                     << r.coveredSquare << " at 4:3";
    }
}

}  // namespace
}  // namespace game
