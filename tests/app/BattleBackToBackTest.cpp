#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessBattle.h"
#include "game/battle/AIMatchDifficultyMgr.h"
#include "scenes/Scenes.h"
#include "tests/support/LaunchedGame.h"

namespace {

using Difficulty = game::AIMatchDifficultyMgr;

constexpr std::uint64_t kRaceSeed = 7;

// What a race leaves behind by design: the last two results.
struct Memory {
    std::array<bool, 2> results{};
    int slot = 0;
    bool hard = true;
};

Memory Remembered() { return {Difficulty::instance->countBoolArray, Difficulty::addIndex, Difficulty::isHard}; }

void Remember(const Memory& m) {
    Difficulty::instance->countBoolArray = m.results;
    Difficulty::addIndex = m.slot;
    Difficulty::isHard = m.hard;
}

// Races run one after another in one process, each from the menu as the player starts it.
class BattleBackToBackTest : public support::LaunchedGame {
protected:
    std::string Race(int track) {
        engine.LoadScene(scenes::kFrontEndScene);
        engine.RunFrame(0);
        engine.RunFrame(0);
        // The random source runs on through a process; each race is given the same start.
        engine.random().Seed(kRaceSeed);
        app::Options options;
        options.autopilot = true;
        options.battle = track;
        return app::FormatBattleSummary(app::RunHeadlessBattle(engine, options));
    }
};

// Apart from the difficulty memory, a race after others rides as the same race in a new process.
// Track 70 rides otherwise in the physics world track 65 leaves behind.
TEST_F(BattleBackToBackTest, ALaterRaceRidesAsInANewProcess) {
    const std::vector<int> tracks{65, 70};
    std::vector<Memory> before;
    std::vector<std::string> inOneProcess;
    for (int track : tracks) {
        before.push_back(Remembered());
        inOneProcess.push_back(Race(track));
    }
    for (std::size_t i = 1; i < tracks.size(); ++i) {
        SCOPED_TRACE(tracks[i]);
        Restart();
        Launch();
        Remember(before[i]);
        EXPECT_EQ(inOneProcess[i], Race(tracks[i]));
    }
}

}  // namespace
