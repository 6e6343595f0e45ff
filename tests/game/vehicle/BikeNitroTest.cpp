#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeTemplate.h"
#include "tests/support/RiderOnGround.h"

using engine::GameObject;
using engine::Prefs;
using game::Bike;
using G = game::GlobalValuesManager;

namespace {

// The ride scene's nitro button and camera winds, and a bike on flat ground.
class BikeNitroTest : public support::EngineFixture {
protected:
    void SetUp() override {
        GameObject& button = Child(Child(GameObject::Create("Canvas"), "InputPanel"), "No2Btn");
        Child(button, "Mask");
        adImg = &Child(button, "ADImg");
        adImg->SetActive(false);
        oneImg = &Child(button, "OneImg");
        GameObject& camera = GameObject::Create("Main Camera");
        battleWind = &Child(camera, "BattleWind");
        normalWind = &Child(camera, "Wind");
        battleWind->SetActive(false);
        normalWind->SetActive(false);
        support::PrepareRiderGround();
    }

    static GameObject& Child(GameObject& parent, const char* name) {
        return GameObject::Create(name, &parent.transform());
    }
    static Bike& Spawn(int layer = game::kPlayerBikeLayer) {
        return support::SpawnBike("BikeAndCharacter", 0, support::kRideHeight, layer);
    }

    GameObject* adImg = nullptr;
    GameObject* oneImg = nullptr;
    GameObject* battleWind = nullptr;
    GameObject* normalWind = nullptr;
};

TEST_F(BikeNitroTest, FirstPressIsAFreeBoostOfThreeSeconds) {
    Bike& bike = Spawn();
    Run(0.2f);
    bike.WatchVideoToGetNitrogenSpeedUp();
    EXPECT_EQ(Prefs::GetInt("FreeSpeedUp", 0), 1);
    EXPECT_EQ(G::rewardStr, "Gain One Nitrous Oxide Boost!");
    EXPECT_FALSE(G::stopCountTime) << "the clock runs again";
    EXPECT_TRUE(G::isSpeedUpForce && G::isSpeedUp && bike.IsNitroActive());
    EXPECT_TRUE(adImg->activeSelf());
    EXPECT_FALSE(oneImg->activeSelf());

    Run(0.15f);
    EXPECT_TRUE(bike.flame->activeSelf());
    EXPECT_TRUE(normalWind->activeSelf());
    EXPECT_FALSE(battleWind->activeSelf());
    EXPECT_EQ(bike.nextMotorSpeedIncrement, Bike::kNitroMotorSpeedIncrement) << "held while boosting";

    Run(2.9f);
    EXPECT_FALSE(G::isSpeedUpForce || G::isSpeedUp || bike.IsNitroActive());
    EXPECT_FALSE(bike.flame->activeSelf() || normalWind->activeSelf());
}

TEST_F(BikeNitroTest, ThrottleHeldThroughTheBoostStaysOn) {
    Bike& bike = Spawn();
    G::isPressSpeedUpBtn = true;
    bike.NitrogenSpeedUp();
    Run(3.1f);
    EXPECT_FALSE(G::isSpeedUpForce);
    EXPECT_TRUE(G::isSpeedUp);
}

TEST_F(BikeNitroTest, LaterPressesNeedAVideoAndWithoutOneGrantNothing) {
    Prefs::SetInt("FreeSpeedUp", 1);
    Bike& bike = Spawn();
    Run(0.2f);
    engine::LogCapture log;
    bike.WatchVideoToGetNitrogenSpeedUp();
    EXPECT_FALSE(bike.IsNitroActive() || G::isSpeedUpForce);
    EXPECT_FALSE(G::stopCountTime) << "a failed video resumes the clock";
    EXPECT_TRUE(log.Contains("激励视频播放失败"));
    EXPECT_TRUE(oneImg->activeSelf());
}

TEST_F(BikeNitroTest, WatchedVideoGrantsTheBoost) {
    Prefs::SetInt("FreeSpeedUp", 1);
    Bike& bike = Spawn();
    Run(0.2f);
    G::stopCountTime = true;
    engine::LogCapture log;
    bike.OnNitroVideoSuccess();
    EXPECT_TRUE(bike.IsNitroActive() && G::isSpeedUpForce);
    EXPECT_EQ(G::rewardStr, "Gain One Nitrous Oxide Boost!");
    EXPECT_FALSE(G::stopCountTime || bike.IsNitroVideoPending());
    EXPECT_TRUE(log.Contains("激励视频播放成功"));
}

TEST_F(BikeNitroTest, PressesWhileABoostRunsAreIgnored) {
    Bike& bike = Spawn();
    Run(0.2f);
    bike.WatchVideoToGetNitrogenSpeedUp();
    Run(1);
    engine::LogCapture log;
    bike.WatchVideoToGetNitrogenSpeedUp();
    EXPECT_FALSE(log.Contains("激励视频播放失败")) << "no video asked for";
    EXPECT_FALSE(G::stopCountTime);
    Run(2.1f);
    EXPECT_FALSE(bike.IsNitroActive()) << "the boost still ends three seconds after the first press";
}

struct IgnoredCase {
    std::string name;
    int layer;
    bool gameOver;
};

void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }

class BikeNitroIgnoredTest : public BikeNitroTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(BikeNitroIgnoredTest, ButtonDoesNothing) {
    Bike& bike = Spawn(GetParam().layer);
    Run(0.2f);
    G::isGameOver = GetParam().gameOver;
    bike.WatchVideoToGetNitrogenSpeedUp();
    EXPECT_FALSE(Prefs::HasKey("FreeSpeedUp"));
    EXPECT_FALSE(bike.IsNitroActive() || G::stopCountTime);
}

INSTANTIATE_TEST_SUITE_P(Cases, BikeNitroIgnoredTest,
                         ::testing::Values(IgnoredCase{"Opponent", game::kEnemyBikeLayer, false},
                                           IgnoredCase{"AfterTheCrash", game::kPlayerBikeLayer, true}),
                         [](const ::testing::TestParamInfo<IgnoredCase>& tc) { return tc.param.name; });

TEST_F(BikeNitroTest, BoostEarnedDuringABoostGetsItsFullTime) {
    Bike& bike = Spawn();
    bike.NitrogenSpeedUp();
    Run(2);
    bike.NitrogenSpeedUp();
    Run(1.5f);
    EXPECT_TRUE(bike.IsNitroActive()) << "the first boost's end does not cut the second";
    Run(1.6f);
    EXPECT_FALSE(bike.IsNitroActive());
}

TEST_F(BikeNitroTest, CrashCancelsTheBoostAtOnce) {
    Bike& bike = Spawn();
    Run(0.2f);
    bike.NitrogenSpeedUp();
    Run(0.5f);
    G::isGameOver = true;
    Run(0.05f);
    EXPECT_FALSE(bike.IsNitroActive() || G::isSpeedUp || G::isSpeedUpForce);
}

TEST_F(BikeNitroTest, BoostGivesFullTorqueButNotAHigherTopSpeed) {
    Bike& bike = Spawn();
    Run(0.3f);
    float top = 0;
    for (int boost = 0; boost < 4; ++boost) {
        bike.NitrogenSpeedUp();
        for (int i = 0; i < 170; ++i) {
            bike.IsSpeedingUp(G::isSpeedUp);  // as the rider unit passes the boost's throttle on
            engine.RunFrame(1 / 60.f);
            top = std::max(top, bike.Velocity());
        }
    }
    EXPECT_GT(top, 34) << "boosts alone, without the throttle button, drive the bike to the cap";
    EXPECT_LE(top, 35 * 1.03f);
}

TEST_F(BikeNitroTest, BattleBikeUsesTheBattleWind) {
    G::isBattle = true;
    Bike& bike = Spawn();
    bike.NitrogenSpeedUp();
    Run(0.2f);
    EXPECT_TRUE(battleWind->activeSelf());
    EXPECT_FALSE(normalWind->activeSelf());
}

struct VolumeCase {
    float flightSeconds;
    float volume;
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.flightSeconds << " s"; }

class BikeLandingVolumeTest : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(BikeLandingVolumeTest, LouderAfterLongerFlights) {
    EXPECT_EQ(Bike::LandingSoundVolume(GetParam().flightSeconds), GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Flights, BikeLandingVolumeTest,
                         ::testing::Values(VolumeCase{0.8f, 0}, VolumeCase{1.0f, 0}, VolumeCase{1.5f, 0.5f},
                                           VolumeCase{2.0f, 0.5f}, VolumeCase{2.5f, 0.7f}, VolumeCase{3.0f, 0.7f},
                                           VolumeCase{3.5f, 1.0f}));

}  // namespace
