/*
 * Checks that smoothing the drawn motion keeps the rider on his seat and leaves the simulation
 * alone. The first test compares the torso's place on the bike as drawn, from transforms, with the
 * same place as simulated, from bodies. The second rides the same course twice with the same
 * input, once with smoothing off and once with it on, and expects both rides to end in the same
 * place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/RiderUnitTemplates.h"
#include "tests/support/RiderOnGround.h"

using engine::Rigidbody2D;
using engine::Vec2;
using G = game::GlobalValuesManager;

namespace {

using support::kFrame;

// The torso's place in the frame's axes, from the bodies or from what is drawn.
Vec2 InFrame(Vec2 point, Vec2 origin, float degrees) {
    // The offset is turned back by the frame's own angle. With the frame at 90 degrees, a point
    // one metre above the origin comes out as (1, 0), which is ahead along the frame's x axis.
    const float a = -degrees * engine::kDegToRad;
    const Vec2 d = point - origin;
    return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

class RiderSmoothingTest : public support::RiderOnGround {};

TEST_F(RiderSmoothingTest, TheDrawnRiderSitsOnTheDrawnBikeAtSpeed) {
    game::BikeAndCharacter& unit = Spawn();
    const Rigidbody2D& frame = *unit.Bike->BikeBody;
    const Rigidbody2D& torso = *unit.Character->TorsoBody;
    G::isSpeedUp = true;
    Run(1);
    float worst = 0, fastest = 0;
    for (int i = 0; i < 180; ++i) {
        Frame();
        const engine::Transform& f = frame.transform();
        const Vec2 drawn = InFrame(torso.transform().position().xy(), f.position().xy(), f.eulerAngles().z);
        const Vec2 simulated = InFrame(torso.position(), frame.position(), frame.rotation());
        // Both places are relative to the frame, so a bike drawn late as a whole does not count;
        // only a rider drawn out of step with his bike does.
        worst = std::max(worst, (drawn - simulated).Length());
        fastest = std::max(fastest, frame.velocity().Length());
    }
    // Slow riding would hide the error. At 15 m/s a torso drawn 0.01 s behind its bike is already
    // 0.15 m off, far above the limit.
    ASSERT_GT(fastest, 15) << "the test is about riding fast";
    EXPECT_LT(worst, 0.02f) << "metres between the drawn seat and the simulated one";
}

// Smoothing moves what is drawn and nothing else: the bike's logic must read its bodies.
TEST(RiderSmoothing, TheRideIsTheSameWithAndWithoutSmoothing) {
    struct End {
        Vec2 position;
        float rotation;
    };
    // Each ride has an engine and a ground of its own, so no physics state passes from the first
    // to the second.
    auto ride = [](bool smoothed) {
        engine::Engine engine;
        game::RegisterRiderUnitTemplates();
        engine::GameObject::Create("Ground").AddComponent<engine::ChainCollider2D>().SetPoints(
            {{-100, 0}, {20, 0}, {35, 4}, {45, 4}, {60, 0}, {300, 0}});
        engine::GameObject* root =
            engine::Resources::Instantiate("BikeAndCharacter", {0, support::kRideHeight, 0}, engine::Quat{});
        for (Rigidbody2D* body : root->GetComponentsInChildren<Rigidbody2D>(true)) body->SetInterpolate(smoothed);
        const auto& unit = *root->GetComponent<game::BikeAndCharacter>();
        G::isSpeedUp = true;
        for (int i = 0; i < 300; ++i) {
            // Leaning back and forth brings in the logic that depends on the frame's turn.
            G::IsRotatingCCW = (i / 40) % 3 == 1;
            // Blocks of 40 frames alternate between no lean, CCW and CW. Frame 299 ends in a CCW
            // block, but both flags are written before each frame runs, so the second ride starts
            // without that lean.
            G::IsRotatingCW = (i / 40) % 3 == 2;
            engine.RunFrame(kFrame);
        }
        // Positions come from the bodies, since the transforms are what smoothing is allowed to
        // change. They are copied out before the engine goes away with the end of the lambda.
        return End{unit.Bike->BikeBody->position(), unit.Bike->BikeBody->rotation()};
    };
    const End plain = ride(false);
    const End smoothed = ride(true);
    // The ground rises from x = 20 to 35 and is level until 45, so a ride that ended before 40
    // would have tested little of the slope.
    ASSERT_GT(plain.position.x, 40) << "the ride went over the table";
    EXPECT_NEAR(smoothed.position.x, plain.position.x, 1e-3f);
    EXPECT_NEAR(smoothed.position.y, plain.position.y, 1e-3f);
    EXPECT_NEAR(smoothed.rotation, plain.rotation, 1e-2f);
}

}  // namespace
