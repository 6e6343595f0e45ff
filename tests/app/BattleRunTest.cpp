#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessBattle.h"
#include "game/battle/EnemyColorType.h"
#include "game/controls/RideTimeLimits.h"
#include "tests/support/GameProcess.h"
#include "tests/support/LaunchedGame.h"

namespace {

TEST(BattleProcessTest, PrintsThePlayersPlaceAndTheFivePlaces) {
    support::GameRun run = support::RunGame("--headless --battle 0 --autopilot");
    EXPECT_EQ(run.exitCode, 0);
    std::smatch m;
    const std::regex lines(
        R"(^battle: track=0 place=([1-5]) time=(\d+\.\d\d) riders=5 finished=([0-5]) ending=(everyone|player|crashed|time-out)\n)"
        R"(places:((?: [1-5]=[^ (]+\((?:Player|EnemyBlue|EnemyPurple|EnemyYellow|EnemyWhite),)"
        R"((?:\d+\.\d\d|-)\)){5})\n$)");
    ASSERT_TRUE(std::regex_match(run.out, m, lines)) << run.out;
    EXPECT_NE(m[5].str().find("=Me(Player,"), std::string::npos) << "the player is not named";
    EXPECT_EQ(support::RunGame("--headless --battle 100 --autopilot").exitCode, 2) << "a track past the catalogue";
}

TEST(BattleProcessTest, TheSameSeedRidesTheSameRace) {
    const std::string args = "--headless --battle 3 --autopilot --seed 7";
    const support::GameRun first = support::RunGame(args), again = support::RunGame(args);
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, again.out);
}

#ifdef NITRO_SANITIZED
// Rides run some twenty times slower under the sanitizers: a short track and a long one.
constexpr int kTrackStride = 50;
#else
constexpr int kTrackStride = 5;
#endif

constexpr float kOnePack = 0.1f;  // s between the first and the last opponent

// One track from each block of five, the autopilot as the player: every race ends within the
// battle's time limit, and every rider in is in within it.
class BattleSweepTest : public support::LaunchedGame {};

TEST_F(BattleSweepTest, EveryRaceEndsWithinTheTimeLimit) {
    app::Options options;
    options.autopilot = true;
    std::string table = "track place in  first   last  spread  player  ending\n";
    float widest = 0;
    for (int track = 0; track < 100; track += kTrackStride) {
        SCOPED_TRACE(track);
        options.battle = track;
        const app::BattleSummary race = app::RunHeadlessBattle(engine, options);
        ASSERT_EQ(race.riders, 5);
        EXPECT_NE(race.ending, "riding") << app::FormatBattleSummary(race);
        EXPECT_LE(race.ranFor, game::kBattleTimeLimit + 5.1f);
        std::vector<float> times, opponents;
        for (const app::BattleRider& rider : race.places) {
            if (rider.finishTime >= 0) times.push_back(rider.finishTime);
            EXPECT_LE(rider.finishTime, game::kBattleTimeLimit) << rider.key;
            if (rider.key == game::kPlayerRiderKey) continue;
            // Loops, roofs and jumps are for the opponents too.
            EXPECT_GE(rider.finishTime, 0) << rider.key << " never finished";
            if (rider.finishTime >= 0) opponents.push_back(rider.finishTime);
        }
        // Each rides a line of its own: four bikes in one pack to the hundredth is no race.
        if (opponents.size() > 1) {
            const auto [first, last] = std::minmax_element(opponents.begin(), opponents.end());
            EXPECT_GT(*last - *first, kOnePack) << "the opponents finished as one";
        }
        if (times.empty()) continue;
        const auto [first, last] = std::minmax_element(times.begin(), times.end());
        widest = std::max(widest, *last - *first);
        char row[96];
        std::snprintf(row, sizeof row, "%5d %5d %2d %6.2f %6.2f %6.2f %7.2f  %s\n", track, race.place, race.finished,
                      *first, *last, *last - *first, race.time, race.ending.c_str());
        table += row;
    }
    std::printf("%s widest spread %.2f s\n", table.c_str(), widest);
}

}  // namespace
