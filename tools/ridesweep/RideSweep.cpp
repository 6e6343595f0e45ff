#include "tools/ridesweep/RideSweep.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <thread>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

#include "game/controls/RideTimeLimits.h"
#include "game/state/LevelFile.h"

namespace ridesweep {
namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

void Fnv(std::uint64_t& hash, const std::string& bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= kFnvPrime;
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Format(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Rides of one rider on the levels from..to (inclusive) that meet the test.
int Count(const std::vector<Ride>& rides, game::RiderSkill rider, int from, int to,
          const std::function<bool(const Ride&)>& test) {
    return static_cast<int>(std::count_if(rides.begin(), rides.end(), [&](const Ride& r) {
        return r.rider == rider && r.level >= from && r.level <= to && test(r);
    }));
}

bool Won(const Ride& r) { return r.Finished(); }
bool ThreeStars(const Ride& r) { return r.Stars() == 3; }

int LastLevel(const std::vector<Ride>& rides) {
    int last = 0;
    for (const Ride& r : rides) last = std::max(last, r.level);
    return last;
}

// The share of rides in a range, in words: "41 of 50 (82 %)".
std::string Share(int count, int of) {
    return Format("%d of %d (%d %%)", count, of, of ? (100 * count + of / 2) / of : 0);
}

constexpr const char* kTableHeader = "| level | rider | result | time left | stars | fail reason |";
constexpr const char* kHashLine = "Levels and bike tuning: data hash ";

}  // namespace

int Ride::Stars() const { return Finished() ? game::RideStars(left) : 0; }

std::string Ride::Row() const {
    std::string reasonText = "-";
    if (!Finished()) {
        const std::string cause = result == "finished"    ? "finished late"
                                  : result == "timed-out" ? "out of time"
                                  : result == "riding"    ? "still riding"
                                  : result == "crashed"   ? reason
                                                          : result;
        reasonText = cause + Format(" at %.0f m", x);
    }
    const std::string leftText = Finished() ? Format("%.2f", left) : "-";
    const std::string starsText = Finished() ? std::to_string(Stars()) : "-";
    return Format("| %d | %s | %s | %s | %s | %s |", level, std::string(game::RiderSkillName(rider)).c_str(),
                  result.c_str(), leftText.c_str(), starsText.c_str(), reasonText.c_str());
}

std::string RideCommand(const std::filesystem::path& game, const std::filesystem::path& data, int level,
                        game::RiderSkill rider, const std::filesystem::path& replay) {
    return game.string() + " --headless --data " + data.string() + " --rider " +
           std::string(game::RiderSkillName(rider)) + " --level " + std::to_string(level) + " --record " +
           replay.string();
}

Ride ParseRide(int level, game::RiderSkill rider, const std::string& output, bool gameExitedCleanly) {
    Ride ride;
    ride.level = level;
    ride.rider = rider;
    static const std::regex line(
        R"(ride: level=(\d+) result=(\S+) time=\S+ x=(-?\d+\.\d+) left=(-?\d+\.\d+) reason=(\S+))");
    std::smatch m;
    if (std::regex_search(output, m, line)) {
        ride.result = m[2];
        ride.x = std::stof(m[3]);
        ride.left = std::stof(m[4]);
        ride.reason = m[5];
        if (std::stoi(m[1]) != level) ride.result = "rode level " + std::string(m[1]);
    }
    // Also after its summary: a sanitizer's report comes at the exit.
    if (!gameExitedCleanly) ride.result = "game-failed";
    return ride;
}

namespace {

// The game's standard output and whether it ended with status 0.
std::pair<std::string, bool> Run(const std::string& command) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return {"", false};
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pclose(pipe);
    return {out, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

}  // namespace

Ride RideOnce(const std::filesystem::path& game, const std::filesystem::path& data, int level, game::RiderSkill rider) {
    const std::filesystem::path replay = std::filesystem::temp_directory_path() /
                                         ("ridesweep-" + std::to_string(getpid()) + "-" + std::to_string(level) + "-" +
                                          std::string(game::RiderSkillName(rider)) + ".nrr");
    const auto [out, clean] = Run(RideCommand(game, data, level, rider, replay));
    Ride ride = ParseRide(level, rider, out, clean);
    const auto [verdict, holds] = Run(game.string() + " --data " + data.string() + " --verify " + replay.string());
    ride.replayed = verdict.empty() ? "no verdict" : verdict.substr(0, verdict.find('\n'));
    if (!holds && ride.Reproduced()) ride.replayed = "the verifying game failed";
    std::error_code ignored;
    std::filesystem::remove(replay, ignored);
    return ride;
}

std::vector<Ride> RideAll(const std::filesystem::path& game, const std::filesystem::path& data,
                          const std::vector<Job>& jobs, unsigned processes) {
    std::vector<Ride> rides(jobs.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < std::max(1u, processes); ++i) {
        pool.emplace_back([&] {
            for (std::size_t n = next++; n < jobs.size(); n = next++)
                rides[n] = RideOnce(game, data, jobs[n].level, jobs[n].rider);
        });
    }
    for (std::thread& t : pool) t.join();
    return rides;
}

std::vector<Job> AllJobs(int levelCount) {
    std::vector<Job> jobs;
    for (int level = 1; level <= levelCount; ++level) {
        for (game::RiderSkill rider : game::kRiderSkills) jobs.push_back({level, rider});
    }
    return jobs;
}

std::string DataHash(const std::filesystem::path& data) {
    std::uint64_t hash = kFnvOffset;
    for (const std::filesystem::path& file : game::ListLevelFiles(data / "levels")) {
        Fnv(hash, file.filename().string());
        Fnv(hash, ReadFile(file));
    }
    Fnv(hash, ReadFile(data / "bikes.json"));
    return Format("%016llx", static_cast<unsigned long long>(hash));
}

std::vector<Goal> CurveGoals(const std::vector<Ride>& rides) {
    using game::RiderSkill;
    std::vector<Goal> goals;
    const int last = LastLevel(rides);

    int teaching = 0;
    for (RiderSkill rider : game::kRiderSkills) teaching += Count(rides, rider, 1, 5, Won);
    goals.push_back({"levels 1-5 teach: all three riders finish them", Share(teaching, 15), teaching == 15});

    std::string blocks;
    bool fewThrottle = true;
    for (int from = 11; from <= std::min(30, last); from += 10) {
        const int n = Count(rides, RiderSkill::Throttle, from, from + 9, Won);
        blocks += Format("%s%d-%d: %d", blocks.empty() ? "" : ", ", from, from + 9, n);
        fewThrottle = fewThrottle && n <= 1;
    }
    goals.push_back({"\"throttle\" finishes at most one level in ten of levels 11-30", blocks, fewThrottle});
    const int lateThrottle = Count(rides, RiderSkill::Throttle, 31, last, Won);
    goals.push_back({"\"throttle\" finishes none from level 31 on", Share(lateThrottle, std::max(0, last - 30)),
                     lateThrottle == 0});

    const int casualEarly = Count(rides, RiderSkill::Casual, 1, 50, Won);
    const int casualLate = Count(rides, RiderSkill::Casual, 51, 100, Won);
    goals.push_back({"\"casual\" finishes at least 80 % of levels 1-50", Share(casualEarly, 50), casualEarly >= 40});
    goals.push_back({"\"casual\" finishes at least 60 % of levels 51-100", Share(casualLate, 50), casualLate >= 30});

    const int expert = Count(rides, RiderSkill::Expert, 1, last, Won);
    goals.push_back({"\"expert\" finishes every level within its time", Share(expert, last), expert == last});
    const int stars = Count(rides, RiderSkill::Expert, 51, 100, ThreeStars);
    goals.push_back({"\"expert\" has three stars on most but not all of levels 51-100", Share(stars, 50),
                     stars > 25 && stars < 50});
    return goals;
}

std::string Report(const std::vector<Ride>& rides, const std::string& dataHash) {
    std::ostringstream out;
    out << "# Level report\n\n"
           "Written by `build/ridesweep` (tools/ridesweep): every level ridden from its start by the three\n"
           "reference riders, each ride one run of `nitroridge --headless --rider R --level N` (\"casual\" with\n"
           "its default seed, so every row can be had again). Stars count from the time left as the\n"
           "level-complete screen counts them (`game::RideStars`: 15 s or more three, 10 s or more two).\n"
           "Do not edit by hand: change the levels, then run the tool again.\n\n"
        << kHashLine << "`" << dataHash
        << "`.\n\n## The difficulty curve\n\n| goal | measured | met |\n|---|---|---|\n";
    for (const Goal& goal : CurveGoals(rides))
        out << "| " << goal.what << " | " << goal.measured << " | " << (goal.met ? "yes" : "**no**") << " |\n";

    out << "\n## Finished per block of ten levels (three stars in brackets)\n\n| levels |";
    for (game::RiderSkill rider : game::kRiderSkills) out << " " << game::RiderSkillName(rider) << " |";
    out << "\n|---|---|---|---|\n";
    const int last = LastLevel(rides);
    for (int from = 1; from <= last; from += 10) {
        out << Format("| %d-%d |", from, std::min(last, from + 9));
        for (game::RiderSkill rider : game::kRiderSkills) {
            out << Format(" %d (%d) |", Count(rides, rider, from, from + 9, Won),
                          Count(rides, rider, from, from + 9, ThreeStars));
        }
        out << "\n";
    }

    out << "\n## Every ride\n\n" << kTableHeader << "\n|---|---|---|---|---|---|\n";
    for (const Ride& r : rides) out << r.Row() << "\n";
    return out.str();
}

std::optional<ReadReport> ParseReport(const std::string& text) {
    ReadReport report;
    static const std::regex hash(std::string(kHashLine) + "`([0-9a-f]{16})`");
    std::smatch m;
    if (!std::regex_search(text, m, hash)) return std::nullopt;
    report.dataHash = m[1];
    const std::size_t table = text.find(kTableHeader);
    if (table == std::string::npos) return std::nullopt;
    static const std::regex row(
        R"(^\| (\d+) \| (\w+) \| (\S+) \| (-|-?\d+\.\d+) \| (-|\d) \| (-|(.+) at (-?\d+) m) \|$)");
    std::istringstream lines(text.substr(table));
    std::string line;
    while (std::getline(lines, line)) {
        if (!std::regex_match(line, m, row)) continue;
        const std::optional<game::RiderSkill> rider = game::RiderSkillNamed(m[2].str());
        if (!rider) return std::nullopt;
        Ride ride;
        ride.level = std::stoi(m[1]);
        ride.rider = *rider;
        ride.result = m[3];
        ride.left = m[4] == "-" ? 0 : std::stof(m[4]);
        if (m[7].matched) {
            ride.reason = m[7];
            ride.x = std::stof(m[8]);
            // A late finish reads back as one: its time left was below zero.
            if (ride.result == "finished") ride.left = -1;
        }
        report.rides.push_back(ride);
    }
    return report;
}

}  // namespace ridesweep
