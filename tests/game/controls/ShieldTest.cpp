/*
 * Sets up a rider, a chaser spawner and a shield, runs frames and checks which of the shield's two
 * objects is active and where the shield stands. The tests call MakeChaser before MakeShield, set
 * G::isSpeedUp for the throttle and activate the ball to launch it. The shield appears at the
 * throttle and lasts until the ball's hold-back ends, provided that the chaser starts behind the
 * rider and the chase levels have begun.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/controls/ControlsObjectKinds.h"
#include "game/controls/Shield.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/Paths.h"
#include "game/track/hazards/TestSnowBallSpawn.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using G = game::GlobalValuesManager;

using support::kFrame;

// A rider's "Bike/MidPoint", a chaser spawner with its ball (inactive until launched) and the
// shield, as a level with a chase has them.
class ShieldTest : public support::EngineFixture {
protected:
    void SetUp() override {
        G::currentLevel = 5;
        G::starChaseLevel = 1;  // as the game state sets it when it wakes
        GameObject& rider = GameObject::Create("BikeAndCharacter(Clone)");
        GameObject& bike = GameObject::Create("Bike", &rider.transform());
        midPoint = &GameObject::Create("MidPoint", &bike.transform());
        rider.transform().SetPosition({20, 2, 0});
    }

    // A spawner behind the rider (its ball gets the hold-back) or ahead of him.
    void MakeChaser(float spawnerX) {
        GameObject& spawner = GameObject::Create("chaser");
        spawner.transform().SetPosition({spawnerX, 2, 0});
        auto& spawn = spawner.AddComponent<game::TestSnowBallSpawn>();
        ball = &GameObject::Create("Ball", &spawner.transform());
        // Switched off before Paths is added, so that the ball is not already launched when the
        // component arrives.
        ball->SetActive(false);
        ball->AddComponent<game::Paths>().target = ball;
        spawn.snowBall = ball;
    }
    game::Shield& MakeShield() {
        GameObject& spawnPoint = GameObject::Create("BikeSpawnPosition");
        spawnPoint.transform().SetPosition({20, 2, 0});
        GameObject& object = GameObject::Create("Shield", &spawnPoint.transform());
        // BuildShield puts the Shield component on the object, so it must run before the component
        // is fetched below.
        game::BuildShield(object, {});
        return *object.GetComponent<game::Shield>();
    }
    bool Blue(const game::Shield& s) const { return s.blueShield->activeSelf(); }
    bool Red(const game::Shield& s) const { return s.redShield->activeSelf(); }

    GameObject* midPoint = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(ShieldTest, BlueFromTheFirstThrottleRedInTheLastSecondOfHoldBackThenGone) {
    MakeChaser(10);
    game::Shield& shield = MakeShield();
    Run(0.5f);
    EXPECT_FALSE(Blue(shield) || Red(shield)) << "nothing before the throttle";

    G::isSpeedUp = true;
    Run(kFrame);
    EXPECT_TRUE(Blue(shield));
    Run(1);
    EXPECT_TRUE(Blue(shield)) << "the shield holds while the chaser waits";

    ball->SetActive(true);  // launched with three seconds of hold-back
    // Counted from the launch, 1.5 seconds leave 1.5 of the hold-back, so the shield is blue; 2.3
    // leave 0.7, so it is red; 3.3 is past the end, so both are off.
    Run(1.5f);
    EXPECT_TRUE(Blue(shield));
    EXPECT_FALSE(Red(shield));
    Run(0.8f);
    EXPECT_FALSE(Blue(shield));
    EXPECT_TRUE(Red(shield));
    Run(1);
    EXPECT_FALSE(Blue(shield) || Red(shield));
}

TEST_F(ShieldTest, NoShieldWithoutAHeldBackChaserOrBeforeTheChaseLevels) {
    struct Case {
        const char* name;
        float spawnerX;
        int starChaseLevel;
    };
    // Each case breaks one condition: a spawner at 40 is ahead of the rider at 20, a
    // starChaseLevel of 0 turns the chasers off, and 6 is above the current level 5.
    const Case cases[] = {
        {"chaser ahead of the rider", 40, 1}, {"chasers off", 10, 0}, {"before the first chase level", 10, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once, so each case takes that world down and builds a new
        // one; the last is left for gtest to tear down.
        TearDown();
        SetUp();
        // Must come after SetUp, which puts the value back to 1.
        G::starChaseLevel = c.starChaseLevel;
        MakeChaser(c.spawnerX);
        game::Shield& shield = MakeShield();
        G::isSpeedUp = true;
        Run(0.2f);
        ball->SetActive(true);
        Run(1);
        EXPECT_FALSE(Blue(shield) || Red(shield));
    }
}

TEST_F(ShieldTest, KeepsItsStartingOffsetToTheBike) {
    MakeChaser(10);
    // Shifts the mid-point before the shield is made, so that the two start apart: 20 - 20.5 gives
    // the -0.5 checked at the end. With no offset, a shield that jumped onto the bike would pass
    // as well.
    midPoint->transform().SetLocalPosition({0.5f, 0.25f, 0});
    game::Shield& shield = MakeShield();
    Run(kFrame);
    const engine::Vec3 offset = shield.transform().position() - midPoint->transform().position();
    // Moving the root from (20, 2) to (35, 6) carries the mid-point along, so the shield has to
    // move by 15 and 4 to keep its offset.
    midPoint->transform().root()->SetPosition({35, 6, 0});
    Run(kFrame);
    const engine::Vec3 now = shield.transform().position() - midPoint->transform().position();
    EXPECT_NEAR(now.x, offset.x, 1e-4f);
    EXPECT_NEAR(now.y, offset.y, 1e-4f);
    EXPECT_NEAR(offset.x, -0.5f, 1e-4f);
}

}  // namespace
