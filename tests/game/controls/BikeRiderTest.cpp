#include <gtest/gtest.h>

#include <memory>

#include "game/controls/BikeRider.h"
#include "game/controls/RideTerrain.h"
#include "game/state/LevelFile.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "tests/support/RiderOnGround.h"

namespace game {
namespace {

constexpr float kFrame = 1 / 60.f;

class BikeRiderTest : public support::RiderOnGround {};

// A rider that thinks only now and then holds its decision until the next thought; the boost in
// it is a tap, pressed once and not again every frame the decision holds.
TEST_F(BikeRiderTest, ItsBoostIsTappedOnceHoweverLongADecisionHolds) {
    auto level = std::make_shared<LevelData>();
    GroundChain ground;
    ground.points = {{support::kGroundFrom, 0}, {support::kGroundTo, 0}};
    level->ground.push_back(ground);
    BikeAndCharacter& unit = Spawn();
    Run(1);  // on both wheels, at rest: even ground ahead makes the brain boost at once
    for (const float thinkSeconds : {0.0f, 0.1f, 0.5f}) {
        BikeRider::Options options;
        options.thinkSeconds = thinkSeconds;
        BikeRider rider(std::make_shared<RideTerrain>(level), options);
        int taps = 0;
        for (int frame = 0; frame < 40; ++frame) taps += rider.Next(*unit.Bike, kFrame, kFrame).nitro ? 1 : 0;
        EXPECT_EQ(taps, 1) << "thinking every " << thinkSeconds << " s";
    }
}

}  // namespace
}  // namespace game
