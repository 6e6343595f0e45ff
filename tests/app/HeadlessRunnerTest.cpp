/*
 * Starts the game as a separate process and judges it from outside, by its exit code, its standard
 * output and, where a reason is expected, its error text saved to a scratch file. Most tests go
 * through RunGame, which gives back the exit code and output of a finished run. The profile test
 * spawns its first game itself, because that one must still be running when a second is tried. The
 * codes checked here are 0 for a completed run, 1 for a start that failed and 2 for refused
 * options.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/support/GameProcess.h"
#include "tests/support/ScratchFolder.h"

namespace {

using support::GameRun;
using support::RunGame;

TEST(HeadlessRunnerTest, EndsWithOneSummaryLine) {
    GameRun run = RunGame("--headless --level 7 --seconds 1.5");
    EXPECT_EQ(run.exitCode, 0);
    std::smatch m;
    std::regex line(R"(^ride: level=(\d+) result=(finished|crashed|timed-out|riding) time=(\d+\.\d\d) x=(-?\d+\.\d\d) )"
                    R"(left=(-?\d+\.\d\d) reason=(none|head|river|ball|orangutan|time|other)\n$)");
    // The match has to consume the whole output, so a second line or a stray print fails the test
    // just as a badly formed field does.
    ASSERT_TRUE(std::regex_match(run.out, m, line)) << run.out;
    EXPECT_EQ(m[1], "7");
    EXPECT_EQ(m[3], "1.50");
}

TEST(HeadlessRunnerTest, BadOptionsAreRefusedWithTheReason) {
    // The last two are refused for the combination: casual is accepted as a rider without --idle,
    // as the replay tests rely on.
    for (const char* args : {"--level zero", "--lang fr", "--seconds -1", "--wat", "--idle --autopilot", "--rider pro",
                             "--idle --rider casual"}) {
        EXPECT_EQ(RunGame(args).exitCode, 2) << args;
    }
}

// A start that cannot ride what it was asked for says why and ends with an error, not a summary.
TEST(HeadlessRunnerTest, AStartWithoutItsLevelEndsWithTheReason) {
    support::ScratchFolder scratch;
    const std::filesystem::path data = scratch / "data";
    // Level files are overwritten below, so the damage is done to a copy and the data the other
    // tests use stays intact.
    std::filesystem::copy(NITRO_DATA_DIR, data, std::filesystem::copy_options::recursive);
    // A broken last file must not shrink the game: level 100 stays a level, refused with its reason.
    for (const char* broken : {"level_005.json", "level_100.json"}) std::ofstream(data / "levels" / broken) << "{";
    const std::filesystem::path empty = scratch / "empty";
    std::filesystem::create_directories(empty / "levels");
    // With Configs present and the levels folder empty, the missing levels are what stops the
    // start.
    std::filesystem::copy(data / "Configs", empty / "Configs");
    // Code 1 goes with data that cannot be used, 2 with a level number out of range. Levels 100
    // and 101 pin the boundary: 100 is broken but still counted, so it fails on loading, while 101
    // is refused as an option.
    const struct {
        std::string args;
        int exitCode;
        std::string message;
    } cases[] = {
        {"--data " + (scratch / "missing").string(), 1, "no game data folder at"},
        {"--data " + empty.string(), 1, "no level could be loaded from"},
        {"--data " + data.string() + " --level 5", 1, "level 5 is not available"},
        {"--data " + data.string() + " --level 100", 1, "level 100 is not available"},
        {"--data " + data.string() + " --level 101", 2, "--level 101: the game has levels 1 to 100"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path err = scratch / "stderr.txt";
        GameRun run = RunGame("--headless --seconds 0.1 " + c.args, {}, err);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
        std::ifstream in(err);
        const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The reason is searched for within the error text, so other log lines around it do no
        // harm.
        EXPECT_NE(said.find("nitroridge: " + c.message), std::string::npos) << c.args << "\n" << said;
    }
}

// A file that cannot be opened reads as an empty string, which lets the lock file be polled before
// it exists.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two games on one profile once overwrote each other's progress (1,998 of 4,000 increments lost):
// the second is refused, and says by whom, until the first has ended, however it ends.
TEST(HeadlessRunnerTest, ASecondGameOnAProfileIsRefusedWhileTheFirstRuns) {
    support::ScratchFolder scratch;
    const std::filesystem::path profile = scratch / "profile";
    // These two strings own the characters argv points to, so they must live until the spawn.
    const std::string program = support::GameProgram().string();
    const std::string folder = profile.string();
    // An idle ride of 86400 seconds, a whole day, does not end by itself while the test runs.
    const char* argv[] = {program.c_str(), "--headless", "--idle",       "--seconds",
                          "86400",         "--profile",  folder.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t first = -1;
    // posix_spawn returns an error number instead of setting errno, so 0 is success.
    ASSERT_EQ(posix_spawn(&first, program.c_str(), &quiet, nullptr, const_cast<char* const*>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);

    // The lock file names its holder once the lock is taken.
    const std::string holder = std::to_string(first) + "\n";
    // Spawning returns before the game has opened its profile, and a second game started too early
    // could win the lock. The loop polls every 20 ms for at most 60 s, and the check after it
    // reports a timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadText(profile / "progress.db.lock") != holder && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadText(profile / "progress.db.lock"), holder);

    const std::filesystem::path err = scratch / "second.txt";
    GameRun second = RunGame("--headless --seconds 0.1 --profile " + folder, {}, err);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.out, "");
    const std::string said = ReadText(err);
    EXPECT_NE(said.find("nitroridge: Save file '" + (profile / "progress.db").string() +
                        "' is in use by another game (process " + std::to_string(first) + ")"),
              std::string::npos)
        << said;

    ::kill(first, SIGKILL);
    // SIGKILL gives the first game no chance to tidy up. Waiting for it makes sure the process is
    // really gone before the next run asks for the same profile.
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_EQ(RunGame("--headless --seconds 0.1 --profile " + folder).exitCode, 0) << "the lock went with the first";
}

}  // namespace

namespace {

// Output without an x gives -1e9, a value that fails both the driven and the idle check instead of
// passing for a position.
float SummaryX(const std::string& out) {
    std::smatch m;
    std::regex x(R"(x=(-?\d+\.\d\d))");
    return std::regex_search(out, m, x) ? std::stof(m[1]) : -1e9f;
}

// The real level, ground colliders, bike and rider together: the throttle takes the bike along.
TEST(HeadlessRunnerTest, TheDemoRideDrivesAndAnIdleRideStays) {
    float driven = SummaryX(RunGame("--headless --level 2 --seconds 4").out);
    float idle = SummaryX(RunGame("--headless --level 2 --seconds 4 --idle").out);
    // Going from 5 to beyond 30 takes more than 25 units in 4 seconds, an average above 6.25 per
    // second.
    EXPECT_GT(driven, 30) << "four seconds of throttle from the start at x = 5";
    EXPECT_NEAR(idle, 5, 0.5) << "a parked bike stays at the start";
}

}  // namespace
