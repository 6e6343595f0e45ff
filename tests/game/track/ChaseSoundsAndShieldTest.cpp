#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "game/controls/Autopilot.h"
#include "game/controls/Shield.h"
#include "game/level/BikeSpawnPosition.h"
#include "game/state/GlobalValuesManager.h"
#include "tests/support/LaunchedGame.h"

namespace {

using G = game::GlobalValuesManager;

class ChaseSoundsAndShieldTest : public support::LaunchedGame {
protected:
    void SetUp() override {
        RecordSound();
        LaunchedGame::SetUp();
    }
    void RideWithAutopilot(int level) {
        Ride(level);
        game::Autopilot::Attach();
    }
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& play : RecordSound().Plays()) n += play.clip == clip;
        return n;
    }
};

// The chasers and the trains are heard while they move: the ball rolls, the ape runs, the train
// runs; with the sound switched off they are quiet.
TEST_F(ChaseSoundsAndShieldTest, ChasersAndTrainsAreHeardWhileTheyMove) {
    struct Case {
        int level;
        const char* clip;
    };
    for (const Case& c : {Case{3, "ball_rolling"}, Case{36, "orangutan_run"}, Case{22, "train"}}) {
        for (bool soundOn : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "level " << c.level << (soundOn ? "" : ", sound off"));
            G::soundOn = soundOn;
            RecordSound().ClearPlays();
            RideWithAutopilot(c.level);
            Run(30);  // the ride reaches its chaser or its train in this time
            EXPECT_EQ(Plays(c.clip) > 0, soundOn);
        }
    }
}

// The start shield goes on every level with a chaser, also on those without one of their own.
TEST_F(ChaseSoundsAndShieldTest, EveryChaseLevelStartsWithTheShield) {
    struct Case {
        int level;
        int shields;
    };
    for (const Case& c : {Case{3, 1}, Case{36, 1}, Case{22, 0}, Case{2, 0}}) {
        SCOPED_TRACE(c.level);
        Ride(c.level);
        Frame();
        EXPECT_EQ(engine::FindObjectsOfType<game::Shield>(true).size(), static_cast<size_t>(c.shields));
    }
}

}  // namespace
