/*
 * Checks the nitro boost of a bike on flat ground: its length, its flame and wind, its hold on the
 * throttle, and the ways it ends early. A boost is started by a direct call, frames are run, and
 * then the bike's own state is compared with the static flags that the rest of the game reads. The
 * last tests check the landing sound's volume against the flight time, without a bike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/core/Engine.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeTemplate.h"
#include "tests/support/RiderOnGround.h"

using engine::GameObject;
using game::Bike;
using G = game::GlobalValuesManager;

namespace {

// A bike on flat ground, with the camera's wind handed to it as the level start does.
class BikeNitroTest : public support::EngineFixture {
protected:
    void SetUp() override {
        wind = &GameObject::Create("Wind");
        // Starts switched off, so finding it active later shows that the boost turned it on.
        wind->SetActive(false);
        support::PrepareRiderGround();
    }

    Bike& Spawn() {
        Bike& bike = support::SpawnBike("BikeAndCharacter(Clone)", 0);
        bike.wind = wind;
        return bike;
    }

    GameObject* wind = nullptr;
};

TEST_F(BikeNitroTest, ABoostRunsThreeSecondsWithItsFlameAndWind) {
    Bike& bike = Spawn();
    Run(0.2f);
    bike.NitrogenSpeedUp();
    EXPECT_TRUE(G::isSpeedUpForce && G::isSpeedUp && bike.IsNitroActive());

    Run(0.15f);
    EXPECT_TRUE(bike.flame->activeSelf() && wind->activeSelf());
    EXPECT_EQ(bike.nextMotorSpeedIncrement, Bike::kNitroMotorSpeedIncrement) << "held while boosting";

    // With the 0.15 s above this makes 3.05 s since the call, just past the boost's three seconds.
    Run(2.9f);
    EXPECT_FALSE(G::isSpeedUpForce || G::isSpeedUp || bike.IsNitroActive());
    EXPECT_FALSE(bike.flame->activeSelf() || wind->activeSelf());
}

TEST_F(BikeNitroTest, ThrottleHeldThroughTheBoostStaysOn) {
    Bike& bike = Spawn();
    G::isPressSpeedUpBtn = true;
    bike.NitrogenSpeedUp();
    Run(3.1f);
    EXPECT_FALSE(G::isSpeedUpForce);
    EXPECT_TRUE(G::isSpeedUp);
}

// The boost's stop call goes with its bike: a ride that ends mid-boost must not leave the next
// ride's throttle held open.
TEST_F(BikeNitroTest, ARideEndingMidBoostLetsGoOfTheThrottle) {
    Bike& bike = Spawn();
    bike.NitrogenSpeedUp();
    Run(0.5f);
    GameObject::Destroy(&bike.transform().root()->gameObject());
    // The destruction takes effect as the frame runs, so the flag is read after it.
    Frame();
    EXPECT_FALSE(G::isSpeedUpForce);
}

TEST_F(BikeNitroTest, BoostEarnedDuringABoostGetsItsFullTime) {
    Bike& bike = Spawn();
    bike.NitrogenSpeedUp();
    Run(2);
    bike.NitrogenSpeedUp();
    // Now 3.5 s after the first boost, which would have ended at 3 s; the second, begun at 2 s,
    // lasts until 5 s. The next run reaches 5.1 s.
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
        // 170 frames of 1/60 s are about 2.83 s, so the next boost begins before this one runs out
        // and the push has no gap.
        for (int i = 0; i < 170; ++i) {
            bike.IsSpeedingUp(G::isSpeedUp);  // as the rider unit passes the boost's throttle on
            engine.RunFrame(1 / 60.f);
            top = std::max(top, bike.Velocity());
        }
    }
    EXPECT_GT(top, 34) << "boosts alone, without the throttle button, drive the bike to the cap";
    EXPECT_LE(top, 35 * 1.03f);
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
