#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/KeyValueStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct RideLine {
    int level = 0;
    std::string result;
    float x = 0;
    std::string reason;
    int stars = 0;
    int coins = 0;
};

// "ride: level=3 result=finished time=16.45 x=360.96 left=21.30 reason=none stars=3 coins=300"
bool ParseRide(const std::string& line, RideLine& out) {
    static const std::regex ride(
        R"(^ride: level=(\d+) result=(finished|crashed|timed-out|riding) time=\d+\.\d\d x=(-?\d+\.\d\d) left=-?\d+\.\d\d reason=([a-z]+) stars=(\d) coins=(\d+)$)");
    std::smatch m;
    if (!std::regex_match(line, m, ride)) return false;
    out = {std::stoi(m[1]), m[2], std::stof(m[3]), m[4], std::stoi(m[5]), std::stoi(m[6])};
    return true;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string CampaignLine(int levels, int finished, int stars, int coins, int unlocked) {
    return "campaign: levels=" + std::to_string(levels) + " finished=" + std::to_string(finished) +
           " stars=" + std::to_string(stars) + " coins=" + std::to_string(coins) +
           " unlocked=" + std::to_string(unlocked);
}

// A headless campaign rides the levels through the real screens, a line per ride with what it
// earned and one for the campaign from the saved progress; a second run on the same profile goes
// on from there, and a locked level cannot be started.
TEST(CampaignProcessTest, RidesThroughTheScreensAndTheProfileCarriesOn) {
    support::ScratchFolder profile;
    const fs::path err = profile / "stderr.txt";
    int coins = 0;  // all the campaigns'
    for (auto [from, to] : {std::pair{1, 3}, std::pair{4, 5}}) {
        int stars = 0;  // of this campaign's levels
        SCOPED_TRACE(::testing::Message() << from << "-" << to);
        const support::GameRun run =
            support::RunGame("--headless --autopilot --campaign " + std::to_string(from) + "-" + std::to_string(to) +
                                 " --profile " + profile.path().string(),
                             {}, err);
        ASSERT_EQ(run.exitCode, 0) << run.out << ReadFile(err);
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), static_cast<size_t>(to - from + 2)) << run.out;
        for (int level = from; level <= to; ++level) {
            RideLine ride;
            ASSERT_TRUE(ParseRide(lines[static_cast<size_t>(level - from)], ride)) << lines[level - from];
            EXPECT_EQ(ride.level, level);
            EXPECT_EQ(ride.result, "finished");
            EXPECT_GE(ride.stars, 1);
            EXPECT_EQ(ride.coins, 200 + 50 * (ride.stars - 1));
            coins += ride.coins;
            stars += ride.stars;
        }
        EXPECT_EQ(lines.back(), CampaignLine(to - from + 1, to - from + 1, stars, coins, to + 1))
            << "read back from the saved progress";
    }
    const support::GameRun locked =
        support::RunGame("--headless --autopilot --campaign 9-9 --profile " + profile.path().string(), {}, err);
    EXPECT_EQ(locked.exitCode, 2);
    EXPECT_TRUE(locked.out.empty()) << locked.out;
    EXPECT_NE(ReadFile(err).find("level 9 is locked"), std::string::npos) << ReadFile(err);
}

// A level the throttle-only rider cannot win: each of its rides says where and why it ended (read
// in the ride's own scene, not after the restart has put the bike back at the start and taken the
// flags down), and the campaign gives up on it.
TEST(CampaignProcessTest, ALostRideSaysWhereAndWhyItEnded) {
    support::ScratchFolder profile;
    const fs::path err = profile / "stderr.txt";
    const support::GameRun run = support::RunGame(
        "--headless --rider throttle --test-mode --campaign 30-30 --profile " + profile.path().string(), {}, err);
    EXPECT_EQ(run.exitCode, 1) << run.out << ReadFile(err);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        RideLine ride;
        ASSERT_TRUE(ParseRide(lines[i], ride)) << lines[i];
        ASSERT_NE(ride.result, "finished") << lines[i];
        EXPECT_EQ(ride.reason == "time", ride.result == "timed-out") << lines[i];
        EXPECT_NE(ride.reason, "none") << lines[i];
        EXPECT_GT(ride.x, 50) << lines[i];
        EXPECT_EQ(ride.stars, 0);
        EXPECT_EQ(ride.coins, 0);
    }
}

// A range with a level that did not load is refused before any ride, not ridden empty until it
// times out three times.
TEST(CampaignProcessTest, ARangeWithALevelThatDidNotLoadIsRefused) {
    support::ScratchFolder scratch;
    const fs::path data = scratch / "data";
    fs::copy(NITRO_DATA_DIR, data, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(data / "levels" / "level_002.json"));
    const fs::path err = scratch / "stderr.txt";
    const support::GameRun run = support::RunGame("--headless --autopilot --campaign 1-3 --data " + data.string() +
                                                      " --profile " + (scratch / "profile").string(),
                                                  {}, err);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(ReadFile(err).find("level 2 is not available"), std::string::npos) << ReadFile(err);
}

// The game killed right after it said a ride was won: the win's stars, coins and opened level
// are in the saved progress, which opens clean.
TEST(CampaignProcessTest, AKillAfterTheWinLosesNothingItReported) {
    support::ScratchFolder profile;
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::close(out[0]);
        const std::string program = support::GameProgram().string();
        const std::string dir = profile.path().string();
        ::execl(program.c_str(), program.c_str(), "--headless", "--autopilot", "--campaign", "1-5", "--profile",
                dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    support::Child child(pid);
    std::string text;
    RideLine first;
    bool reported = false;
    char buffer[256];
    while (!reported) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        const size_t end = text.find('\n');
        if (end == std::string::npos) continue;
        reported = ParseRide(text.substr(0, end), first);
        ASSERT_TRUE(reported) << text.substr(0, end);
        child.Kill();
    }
    ::close(out[0]);
    const int status = child.Wait();
    ASSERT_TRUE(reported) << "no ride line before the game ended: " << text;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_EQ(first.result, "finished");

    auto store = engine::KeyValueStore::Open(profile / "progress.db");
    EXPECT_EQ(store->GetInt("StarLevel1", 0), first.stars);
    EXPECT_GE(store->GetInt("Coin", 0), first.coins);
    EXPECT_GE(store->GetInt("UnlockLevel", 0), 2);
    for (const auto& entry : fs::directory_iterator(profile.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
    }
}

}  // namespace
