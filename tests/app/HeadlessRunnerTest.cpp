#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/GameProcess.h"

namespace {

using support::GameRun;
using support::RunGame;

TEST(HeadlessRunnerTest, EndsWithOneSummaryLine) {
    GameRun run = RunGame("--headless --level 7 --seconds 1.5");
    EXPECT_EQ(run.exitCode, 0);
    std::smatch m;
    std::regex line(R"(^ride: level=(\d+) result=(finished|crashed|timed-out|riding) time=(\d+\.\d\d) x=(-?\d+\.\d\d) )"
                    R"(left=(-?\d+\.\d\d) reason=(none|head|river|ball|orangutan|time|other)\n$)");
    ASSERT_TRUE(std::regex_match(run.out, m, line)) << run.out;
    EXPECT_EQ(m[1], "7");
    EXPECT_EQ(m[3], "1.50");
}

TEST(HeadlessRunnerTest, BadOptionsAreRefusedWithTheReason) {
    for (const char* args : {"--level zero", "--lang fr", "--seconds -1", "--wat", "--idle --autopilot", "--rider pro",
                             "--idle --rider casual"}) {
        EXPECT_EQ(RunGame(args).exitCode, 2) << args;
    }
}

}  // namespace

namespace {

float SummaryX(const std::string& out) {
    std::smatch m;
    std::regex x(R"(x=(-?\d+\.\d\d))");
    return std::regex_search(out, m, x) ? std::stof(m[1]) : -1e9f;
}

// The real level, ground colliders, bike and rider together: the throttle takes the bike along.
TEST(HeadlessRunnerTest, TheDemoRideDrivesAndAnIdleRideStays) {
    float driven = SummaryX(RunGame("--headless --level 2 --seconds 4").out);
    float idle = SummaryX(RunGame("--headless --level 2 --seconds 4 --idle").out);
    EXPECT_GT(driven, 30) << "four seconds of throttle from the start at x = 5";
    EXPECT_NEAR(idle, 5, 0.5) << "a parked bike stays at the start";
}

}  // namespace
