/*
 * Puts bikes and riders through scripted falls and crashes and checks which clips the audio
 * backend was told to start, how often and how loudly. A test sets the scene, runs engine frames,
 * then looks clips up by name in the backend's record of plays. The brake, loud-sound, rotation
 * and game-over flags are static, so bikes in one scene share them and a test has to reset what it
 * or the ride has set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/BikeTemplate.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/HeadCollisonEven.h"
#include "tests/content/audio/AudioFixture.h"
#include "tests/support/RiderOnGround.h"

using engine::GameObject;
using game::Bike;
using game::MusicManager;
using G = game::GlobalValuesManager;

namespace {

using support::kRideHeight;
using support::SpawnBike;

// Bikes and riders on flat ground with the audio manager listening.
class BikeSoundsTest : public audiotest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        support::PrepareRiderGround();
    }
    // The record holds clip names, so the clip number is turned into its name first. A clip
    // started twice counts twice.
    int Count(int clip) const {
        const std::vector<std::string> started = Started();
        return static_cast<int>(std::count(started.begin(), started.end(), Name(clip)));
    }
    // Only the first play of the clip counts. A clip that never played gives -1, which no expected
    // volume matches, so it cannot pass for a silent one.
    float VolumeOf(int clip) const {
        for (const auto& play : backend.Plays()) {
            if (play.clip == Name(clip)) return play.volume;
        }
        return -1;
    }
};

// Dropped from high up while the rider holds a rotation: the flip counts in the air, the long
// flight lands loudly and the earned boost fires.
class BikeFlipSoundsTest : public BikeSoundsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BikeFlipSoundsTest, FlipLandingAndBoostSound) {
    const bool ccw = GetParam();
    Bike& bike = SpawnBike("BikeAndCharacter(Clone)", 0, 120);
    bool brakeAllowedInTheAir = false;
    // Landing normally ends the loop; the limit of 480 frames keeps a bike that never lands from
    // hanging the test.
    for (int frame = 0; frame < 60 * 8 && !bike.IsTouchingGround(); ++frame) {
        G::IsRotatingCCW = ccw;
        G::IsRotatingCW = !ccw;
        bike.IsRotatingCCW(ccw);
        bike.IsRotatingCW(!ccw);
        engine.RunFrame(audiotest::kFrame);
        // Contact is read again after the frame, so the landing frame is left out, as are frames 0
        // to 2. The |= keeps a single frame that allowed the brake in the air.
        if (frame > 2 && !bike.IsTouchingGround()) brakeAllowedInTheAir |= MusicManager::canPlayBrakeSound;
    }
    G::IsRotatingCCW = G::IsRotatingCW = false;
    bike.IsRotatingCCW(false);
    bike.IsRotatingCW(false);
    // Rotation is released first, then half a second passes for the landing and boost sounds to
    // start.
    Run(0.5f);

    EXPECT_FALSE(brakeAllowedInTheAir);
    EXPECT_TRUE(MusicManager::canPlayBrakeSound) << "back on the ground";
    EXPECT_EQ(Count(MusicManager::kFlipOther), 1) << (ccw ? "back flip" : "front flip");
    EXPECT_EQ(Count(MusicManager::kFlip), 0);
    ASSERT_EQ(Count(MusicManager::kLanding), 1);
    EXPECT_FLOAT_EQ(VolumeOf(MusicManager::kLanding), 1) << "more than 3 s in the air";
    EXPECT_EQ(Count(MusicManager::kSpeedUp), 1);
    EXPECT_EQ(Count(MusicManager::kCheer), 1);
}

INSTANTIATE_TEST_SUITE_P(Directions, BikeFlipSoundsTest, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "BackFlip" : "FrontFlip"; });

TEST_F(BikeSoundsTest, ShortHopLandsSilentlyAndOpponentsLeaveTheBrakeFlagAlone) {
    Bike& player = SpawnBike("BikeAndCharacter(Clone)", 0, kRideHeight + 3);  // about 0.8 s of flight
    // Two seconds outlast the flight, so a count of zero cannot come from a bike that is still in
    // the air.
    Run(2);
    EXPECT_EQ(Count(MusicManager::kLanding), 0);

    Bike& opponent = SpawnBike("EnemyBlue", 50, 150, game::kEnemyLayer);
    opponent.isEnemy = true;
    Run(1);
    // Without both halves of this condition the brake check would say nothing about a flying
    // opponent beside a grounded player.
    ASSERT_TRUE(player.IsTouchingGround() && !opponent.IsTouchingGround());
    EXPECT_TRUE(MusicManager::canPlayBrakeSound) << "the flying opponent must not block the player's brake";
}

using RiderCrashSoundsTest = BikeSoundsTest;

TEST_F(RiderCrashSoundsTest, PlayerDieStopsTheStuntSoundCrashesAndFailsASecondLater) {
    float x = 0;
    for (bool addImpulse : {true, false}) {
        SCOPED_TRACE(addImpulse ? "head hit" : "water");
        backend.ClearPlays();
        // Each pass spawns its rider 30 further on, away from the previous wreck.
        game::BikeAndCharacter& unit = support::SpawnRider(x += 30);
        Run(0.5f);
        MusicManager::hasLoudSound = false;
        manager->PlayLoudSound(MusicManager::kInAir, true);
        ASSERT_TRUE(Voice(MusicManager::kInAir));

        unit.Character->Head->GetComponent<game::HeadCollisonEven>()->PlayerDie(addImpulse);
        EXPECT_FALSE(Voice(MusicManager::kInAir)) << "the stunt sound stops";
        const std::vector<std::string> crash = Started();
        // Entry 0 is the in-air clip started above, so the crash clip is looked for at entry 1.
        // The assertion comes first because crash[1] needs two entries.
        ASSERT_GE(crash.size(), 2u);
        EXPECT_EQ(crash[1].rfind("crash_", 0), 0u) << crash[1];
        EXPECT_EQ(Count(MusicManager::kExplosion), addImpulse ? 1 : 0);
        EXPECT_EQ(Count(MusicManager::kFail), 0);
        Run(1.1f);
        EXPECT_EQ(Count(MusicManager::kFail), 1);
        G::isGameOver = false;
    }
}

}  // namespace
