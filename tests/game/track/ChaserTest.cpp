/*
 * Puts chasers near a rider standing at x 0 and checks when they launch, how long they hold back,
 * and what a hit does to the rider and to the game's global state. The order of creation matters:
 * a spawner that starts with the rider already present decides on a head start, while one that
 * starts before him leaves isStartPath empty. Place, Spawn and the calls that run time forward
 * come from the shared fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/track/hazards/OrangutanPaths.h"
#include "game/track/hazards/Paths.h"
#include "game/track/hazards/SnowBall.h"
#include "game/track/hazards/TestSnowBallSpawn.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/Character.h"
#include "tests/game/track/HazardRideFixture.h"

using engine::GameObject;
using engine::Vec3;
using game::BikeAndCharacter;
using game::TestSnowBallSpawn;

namespace {

// Serves as both the spawner's default height and the height of the path's point, so the ball's
// path is level.
constexpr float kBallRadius = 1.2f;

class ChaserTest : public hazardtest::HazardRide {
protected:
    // A ball spawner `behind` metres behind the rider (who stands at x 0), rolling far past him.
    TestSnowBallSpawn& BallSpawner(float behind, float y = kBallRadius,
                                   const nlohmann::json& extra = nlohmann::json::object()) {
        // Keys in `extra` replace the default of the same name and others are added, so a test can
        // set "high" or "checkpoint" and still keep the path.
        nlohmann::json settings = {{"path", {{30, kBallRadius}}}};
        settings.update(extra);
        return *Place("chaser", {-behind, y, 0}, settings).GetComponent<TestSnowBallSpawn>();
    }
    // Reads the link between rider and bike, which is separate from G::isGameOver, so the tests
    // check both.
    static bool Crashed(const BikeAndCharacter& unit) { return !unit.Character->IsConnectedToBike(); }
};

struct LaunchCase {
    const char* what;
    float behind;  // m the spawner stands behind the rider
    float y;       // the spawner's height
    // Makes the spawner's height count: in the cases below such a spawner launches at height 5 but
    // not at 0.5.
    bool high;
    int starChaseLevel, currentLevel;
    bool canSpawn;
    bool launches;
};

class ChaserLaunchTest : public ChaserTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ChaserLaunchTest, LaunchesOnlyOnceTheRiderIsPastTheSpawnerInAChaseLevel) {
    const LaunchCase& c = GetParam();
    // Overrides the fixture's SetUp, which has already made this a chase level with launching
    // allowed. It has to come before the spawner runs.
    G::starChaseLevel = c.starChaseLevel;
    G::currentLevel = c.currentLevel;
    G::isCanSpawnSnowBall = c.canSpawn;
    Spawn(0);
    TestSnowBallSpawn& spawn = BallSpawner(c.behind, c.y, {{"high", c.high}});
    Run(0.5f);
    EXPECT_EQ(spawn.startJudge, c.launches) << c.what;
    EXPECT_EQ(spawn.snowBall->activeSelf(), c.launches) << c.what;
}

// The first row launches and the next six each spoil one condition; the last shows a high spawner
// that meets its own. With the tests below that launch from 5 m, the distance needed lies above
// 3.5 m and at most 5 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChaserLaunchTest,
    ::testing::Values(LaunchCase{"rider 6 m past the spawner", 6, kBallRadius, false, 1, 1, true, true},
                      LaunchCase{"rider only 3.5 m past it", 3.5f, kBallRadius, false, 1, 1, true, false},
                      LaunchCase{"spawner ahead of the rider", -6, kBallRadius, false, 1, 1, true, false},
                      LaunchCase{"chasers switched off", 6, kBallRadius, false, 0, 5, true, false},
                      LaunchCase{"before the first chase level", 6, kBallRadius, false, 3, 2, true, false},
                      LaunchCase{"speed-up not pressed yet", 6, kBallRadius, false, 1, 1, false, false},
                      LaunchCase{"high spawner below the rider", 6, 0.5f, true, 1, 1, true, false},
                      LaunchCase{"high spawner above the rider", 6, 5, true, 1, 1, true, true}));

// Starting the level already past the spawner gives the rider a head start: the ball crawls close
// behind him for three seconds, then runs him over.
TEST_F(ChaserTest, HoldsBackBehindARiderWhoStartedPastTheSpawnerThenRunsHimOver) {
    BikeAndCharacter& unit = Spawn(0);
    TestSnowBallSpawn& spawn = BallSpawner(5);
    Frame();
    ASSERT_TRUE(spawn.isStartPath.value_or(false));
    ASSERT_TRUE(RunUntil([&] { return spawn.snowBall->activeSelf(); }, 0.5f));

    Run(1);
    const float gap = unit.Bike->transform().position().x - spawn.snowBall->transform().position().x;
    EXPECT_FALSE(G::isGameOver) << "still held back";
    EXPECT_GT(gap, 0) << "the ball stays behind the rider";
    EXPECT_LT(gap, game::Paths::kHoldBackDistance) << "close behind him";
    EXPECT_FLOAT_EQ(spawn.snowBall->GetComponent<game::Paths>()->firstRun.TimeScale(), game::Paths::kCrawlTimeScale)
        << "and only crawls";

    // One second has already run, so this allows four in all: the three held back and about one to
    // catch up.
    ASSERT_TRUE(RunUntil([] { return G::isGameOver; }, 3)) << "after the hold-back the ball catches up";
    EXPECT_EQ(G::failReason, "撞到滚球");
    EXPECT_TRUE(Crashed(unit));
    EXPECT_TRUE(unit.explosionEffect->activeSelf()) << "a ball hit throws the rider with a push";

    // Put away 3 s after the hit, and launched again only when the ride goes on.
    Run(3.2f);
    EXPECT_FALSE(spawn.snowBall->activeSelf());
}

TEST_F(ChaserTest, ABallWhoseSpawnerStartedBeforeTheRiderExistedHasNoHoldBack) {
    // The spawner gets its first frame with no rider in the scene. The 1.5 s limit below is
    // shorter than the three-second hold-back, so a ball that held back would fail the test.
    TestSnowBallSpawn& spawn = BallSpawner(5);
    Frame();
    ASSERT_FALSE(spawn.isStartPath.has_value());
    BikeAndCharacter& unit = Spawn(0);
    ASSERT_TRUE(RunUntil([] { return G::isGameOver; }, 1.5f)) << "the ball runs the rider over at once";
    EXPECT_EQ(G::failReason, "撞到滚球");
    EXPECT_TRUE(Crashed(unit));
}

TEST_F(ChaserTest, TheChaseEndsAtItsCheckpoint) {
    Spawn(0);
    Place("chase_end", {0, 0, 0}, nlohmann::json::object(), "End");
    // Lets the rider's touch of the chase end register before the spawner that names it exists.
    // From 6 m the ball would otherwise launch, as in the first launch case.
    Run(0.1f);
    TestSnowBallSpawn& spawn = BallSpawner(6, kBallRadius, {{"checkpoint", "End"}});
    Run(0.5f);
    EXPECT_FALSE(spawn.startJudge) << "the rider stands past the stretch's end";
    EXPECT_TRUE(spawn.selfCheckPoint);
}

// The orangutan only stands by in its opening seconds; then it strikes, and the hand kills.
TEST_F(ChaserTest, TheOrangutanStandsByThenStrikesTheRider) {
    BikeAndCharacter& unit = Spawn(0);
    auto& spawn = *Place("chaser", {-5, 0, 0}, {{"chaser", "orangutan"}, {"path", {{30, 0}}}, {"speed", 10}})
                       .GetComponent<TestSnowBallSpawn>();
    engine::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return spawn.snowBall->activeSelf(); }, 0.5f));
    Run(2.5f);
    EXPECT_FALSE(G::isGameOver) << "no strike while it only stands by";
    const float gap = unit.Bike->transform().position().x - spawn.snowBall->transform().position().x;
    EXPECT_GT(gap, 0);
    // The rider is already within striking distance here, so it is time and not distance that
    // delays the strike.
    EXPECT_LT(gap, game::OrangutanPaths::kStrikeDistance) << "it waits right behind the rider";

    ASSERT_TRUE(RunUntil([] { return G::isGameOver; }, 3)) << "the strike lands";
    EXPECT_EQ(G::failReason, "被猩猩击中");
    EXPECT_TRUE(log.Contains("开始攻击"));
    EXPECT_TRUE(Crashed(unit));
}

}  // namespace
