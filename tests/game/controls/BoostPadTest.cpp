/*
 * Rides a bike at full throttle over the place of a boost pad and compares where it ends with a
 * ride that has no pad, then checks which pad settings pass validation. RideAcross builds a fresh
 * engine for each ride, so final x positions can be compared directly. Global flags steer the
 * ride: the throttle in each frame, and the game over where a case ends early.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/controls/ControlsObjectKinds.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "tests/support/RiderOnGround.h"

namespace {

using G = game::GlobalValuesManager;

using support::kFrame;
constexpr float kPadX = 6;  // m ahead of the rider
constexpr float kRideSeconds = 2.5f;
constexpr float kOverAhead = 2.5f;  // m before the pad where a ride that ends is over

struct PadCase {
    const char* name;
    bool pad;
    game::BoostPadSettings settings;
    bool overBeforePad;  // the ride ends just before the bike reaches the pad's place
};

// Where the player's bike frame is after riding full throttle across the pad's place.
float RideAcross(const PadCase& c) {
    engine::Engine engine;
    support::PrepareRiderGround();
    if (c.pad) {
        engine::GameObject& pad = engine::GameObject::Create("boost_pad");
        pad.transform().SetPosition({kPadX, 0, 0});
        game::BuildBoostPad(pad, c.settings);
    }
    engine::Transform* bike = support::SpawnRider(0).transform().Find("Bike");
    for (int i = 0; i < static_cast<int>(kRideSeconds / kFrame); ++i) {
        // Set again before each frame, so the throttle is open whatever the last frame did to the
        // flag.
        G::isSpeedUp = true;
        // With the pad at 6 and a lead of 2.5, the ride is over once the bike passes x = 3.5,
        // short of the pad.
        if (c.overBeforePad && bike->position().x > kPadX - kOverAhead) G::isGameOver = true;
        engine.RunFrame(kFrame);
    }
    return bike->position().x;
}

TEST(BoostPadTest, PushesThePlayersBikeAlongItsDirectionOnlyWhileTheRideIsOn) {
    const float baseline = RideAcross({"no pad", false, {}, false});
    ASSERT_GT(baseline, kPadX + 2) << "the ride must cross the pad's place";

    game::BoostPadSettings forward;
    game::BoostPadSettings backward;
    // Both parts are set, so the push points straight along negative x whatever the defaults are.
    backward.x = -1;
    backward.y = 0;
    game::BoostPadSettings weakForce;  // a force lasts one step: a tiny push
    weakForce.mode = engine::ForceMode2D::Force;

    // The same 1.5 m that a real push must exceed also bounds the force ride, so no result can
    // count as both pushed and unpushed.
    constexpr float kClearGain = 1.5f;  // m
    EXPECT_GT(RideAcross({"forward", true, forward, false}), baseline + kClearGain);
    EXPECT_LT(RideAcross({"backward", true, backward, false}), baseline - kClearGain);
    // An ended ride needs its own baseline, as ending it may change the distance by itself.
    const float overBaseline = RideAcross({"ride over, no pad", false, {}, true});
    EXPECT_NEAR(RideAcross({"ride over", true, forward, true}), overBaseline, 0.05f);
    EXPECT_NEAR(RideAcross({"force mode", true, weakForce, false}), baseline, kClearGain);
}

TEST(BoostPadTest, SettingsAreChecked) {
    // One bad setting per entry, so a wrongly accepted one is named by the failure message.
    const nlohmann::json bad[] = {
        {{"force", -1}}, {{"mode", "shove"}}, {{"width", 0}}, {{"x", 11}}, {{"push", 1}},
    };
    game::LevelObjectKinds kinds;
    game::RegisterControlsObjectKinds(kinds);
    for (const auto& settings : bad) {
        game::PlacedObject placed{std::string(game::kBoostPadKind), "", {}, 0, settings, "/objects/0"};
        EXPECT_THROW(kinds.Validate(placed), game::SettingsError) << settings.dump();
    }
    game::PlacedObject good{std::string(game::kBoostPadKind),    "",          {}, 0,
                            {{"force", 900}, {"mode", "force"}}, "/objects/0"};
    EXPECT_NO_THROW(kinds.Validate(good));
}

}  // namespace
