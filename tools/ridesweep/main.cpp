// ridesweep [--game PATH] [--data DIR] [--jobs N] [--out FILE]: rides every level with the three
// reference riders, several games at once, and writes the level report (by default
// DIR/levels/REPORT.md, DIR being the game's data folder). Every ride is recorded and its replay
// verified; a ride its replay does not give again fails the sweep.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "game/state/LevelFile.h"
#include "tools/ridesweep/RideSweep.h"

namespace fs = std::filesystem;

// Turns the options into paths and a process count, rides every level with every rider, then
// writes the report and prints the goals and the rides whose replay did not hold. The status is 0
// when all replays hold, 1 when some do not and 2 on an exception, bad options included. A missed
// goal is printed but leaves the status alone.
int main(int argc, char** argv) {
    // By default the game is looked for beside this tool's own executable.
    fs::path game = fs::path(argv[0]).parent_path() / "nitroridge";
    fs::path data = NITRO_DATA_DIR;
    fs::path out;
    // hardware_concurrency may return 0, and one core halves to 0, so at least one job is kept; 8
    // threads give 4.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            // This comes before the name is looked at, so an unknown option in last place is
            // reported as lacking a value.
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            const std::string value = argv[++i];
            if (a == "--game") {
                game = value;
            } else if (a == "--data") {
                data = value;
            } else if (a == "--out") {
                out = value;
            } else if (a == "--jobs") {
                jobs = static_cast<unsigned>(std::stoul(value));
                if (jobs < 1 || jobs > 64) throw std::invalid_argument("--jobs lies between 1 and 64");
            } else {
                throw std::invalid_argument("unknown option '" + a + "'");
            }
        }
        // Settled after the loop, so the default follows --data wherever it stands on the command
        // line.
        if (out.empty()) out = data / "levels" / "REPORT.md";
        // Only the number of files is used: 100 files mean levels 1 to 100.
        const int levels = static_cast<int>(game::ListLevelFiles(data / "levels").size());
        if (levels == 0) throw std::runtime_error("no levels in " + (data / "levels").string());

        const std::vector<ridesweep::Ride> rides = ridesweep::RideAll(game, data, ridesweep::AllJobs(levels), jobs);
        const std::string report = ridesweep::Report(rides, ridesweep::DataHash(data));
        // Opened only once the report text is complete, so an exception during the rides leaves an
        // earlier report untouched.
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << report;
        file.close();
        if (!file) throw std::runtime_error("cannot write " + out.string());
        for (const ridesweep::Goal& goal : ridesweep::CurveGoals(rides))
            std::printf("%-4s %s: %s\n", goal.met ? "met" : "MISS", goal.what.c_str(), goal.measured.c_str());
        std::printf("%zu rides of %d levels written to %s\n", rides.size(), levels, out.string().c_str());
        std::size_t unreproduced = 0;
        for (const ridesweep::Ride& ride : rides) {
            // Winning does not matter here: a crashed ride passes too if its replay holds.
            if (ride.Reproduced()) continue;
            ++unreproduced;
            std::printf("NOT REPRODUCED level %d %s: %s\n", ride.level,
                        std::string(game::RiderSkillName(ride.rider)).c_str(), ride.replayed.c_str());
        }
        std::printf("%zu of %zu rides reproduced by their replays\n", rides.size() - unreproduced, rides.size());
        if (unreproduced > 0) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ridesweep: %s\nusage: ridesweep [--game PATH] [--data DIR] [--jobs N] [--out FILE]\n",
                     e.what());
        return 2;
    }
    return 0;
}
