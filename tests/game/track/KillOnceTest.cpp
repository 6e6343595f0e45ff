#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/audio/GameClips.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "game/audio/MusicManager.h"
#include "game/track/hazards/TestSnowBallSpawn.h"
#include "game/track/hazards/WarnSighAni.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/HeadCollisonEven.h"
#include "game/vehicle/RiderLookup.h"
#include "tests/game/track/HazardRideFixture.h"

using game::MusicManager;

namespace {

// The real rider and hazards with the audio manager on a recording backend and the vibrations
// counted: what a kill does, not only the flag it sets.
class KillOnceTest : public hazardtest::HazardRide {
protected:
    void SetUp() override {
        HazardRide::SetUp();
        sound.emplace(backend);
        G::soundOn = true;
        manager = &engine::GameObject::Create("MusicManager").AddComponent<MusicManager>();
        manager->findPlayerBike = game::riders::PlayerBikeMotor;
        engine::Haptics::SetBackend([this](long long ms) { vibrations.push_back(ms); });
    }
    void TearDown() override {
        engine::Haptics::SetBackend(nullptr);
        HazardRide::TearDown();
    }
    // Plays of the clip, or of any of its variants (the crash sound is one of several).
    int Plays(int clip, int variants = 1) const {
        int n = 0;
        for (int i = clip; i < clip + variants; ++i) {
            const std::string name = game::GameClips().at(static_cast<std::size_t>(i))->name;
            n += static_cast<int>(std::count_if(backend.Plays().begin(), backend.Plays().end(),
                                                [&](const auto& play) { return play.clip == name; }));
        }
        return n;
    }
    static int Lines(const engine::LogCapture& log, std::string_view text) {
        return static_cast<int>(std::count_if(log.Records().begin(), log.Records().end(),
                                              [&](const engine::LogRecord& r) { return r.message == text; }));
    }

    engine::SilentAudioBackend backend;
    std::optional<engine::ScopedAudioBackend> sound;
    MusicManager* manager = nullptr;
    std::vector<long long> vibrations;
};

// A rider dropped into a river meets the water with his wheels, frame, legs, torso and head one
// after another: one vibration, one mute of the stunt sound, one crash sound, one fail sound.
TEST_F(KillOnceTest, ARiverKillActsOnceForEveryPartThatTouchesTheWater) {
    engine::LogCapture log;
    game::BikeAndCharacter& unit = Spawn(0, 4);
    Place("water", {-4, 0.9f, 0}, {{"width", 8}, {"depth", 1.5f}});
    Run(3);
    ASSERT_TRUE(G::isGameOver);
    EXPECT_FALSE(unit.Character->IsConnectedToBike());
    EXPECT_EQ(G::failReason, "掉进河流");
    EXPECT_EQ(vibrations, std::vector<long long>{game::HeadCollisonEven::kCrashVibrationMs});
    EXPECT_EQ(Lines(log, "静音"), 1) << "the stunt sound is muted once";
    EXPECT_EQ(Plays(MusicManager::kCrash, MusicManager::kCrashVariants), 1);
    EXPECT_EQ(Plays(MusicManager::kFail), 1);

    // Back on the bike (a revive short of the river), the rider can be killed again, once more only.
    G::isGameOver = false;
    G::revivePoint = {-20, 1, 0};
    unit.ContinueGame();
    G::isSpeedUp = true;
    Run(4);
    EXPECT_TRUE(G::isGameOver);
    EXPECT_EQ(vibrations.size(), 2u);
    EXPECT_EQ(Plays(MusicManager::kFail), 2);
}

// The first cause stays the ride's cause: a ball that rolls over a drowned rider changes nothing.
TEST_F(KillOnceTest, ALaterHazardDoesNotKillADeadRiderAgain) {
    game::BikeAndCharacter& unit = Spawn(0, 4);
    Place("water", {-4, 0.9f, 0}, {{"width", 8}, {"depth", 1.5f}});
    Run(1);
    ASSERT_TRUE(G::isGameOver);
    unit.Character->Head->GetComponent<game::HeadCollisonEven>()->PlayerDie(true, "撞到滚球");
    Run(1.5f);
    EXPECT_EQ(G::failReason, "掉进河流");
    EXPECT_EQ(vibrations.size(), 1u);
    EXPECT_EQ(Plays(MusicManager::kExplosion), 0) << "no blast for a dead rider";
}

// Pressing the throttle after the finish sets the chase flag again: the ball that was put away
// must not come back with its warning.
TEST_F(KillOnceTest, NoChaseAndNoWarningAfterTheRideHasEnded) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    engine::GameObject& panel =
        engine::GameObject::Create("InputPanel", &engine::GameObject::Create("Canvas").transform());
    game::WarnSighAni& sign = game::BuildWarnSign(panel.transform(), camera);
    Spawn(0);
    auto& spawn = *Place("chaser", {-6, 1.2f, 0}, {{"path", {{60, 1.2f}}}}).GetComponent<game::TestSnowBallSpawn>();
    ASSERT_TRUE(RunUntil([&] { return spawn.snowBall->activeSelf(); }, 0.5f));
    G::isFinish = true;
    G::isCanSpawnSnowBall = false;  // as the finish line leaves it
    Run(0.5f);
    ASSERT_FALSE(spawn.snowBall->activeSelf()) << "put away when the chase stops";
    sign.transform().SetPosition({game::WarnSighAni::kHiddenX, 0, 0});
    sign.hasMove = false;

    for (bool ended : {true, false}) {
        G::isFinish = ended;
        G::isCanSpawnSnowBall = true;  // the throttle pressed
        Run(0.5f);
        EXPECT_EQ(spawn.snowBall->activeSelf(), !ended);
        EXPECT_EQ(sign.transform().position().x > game::WarnSighAni::kHiddenX, !ended) << "the warning";
    }
}

}  // namespace
