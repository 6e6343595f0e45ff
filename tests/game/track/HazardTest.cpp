/*
 * Puts hazards into a running ride and checks what they do to the riders, to the ride's global
 * state and to the scene. The ride tests place hazards by kind name with JSON settings, step time
 * with Run or RunUntil, then read the result from the unit, from G and from objects found by name.
 * Times and distances are chosen together, so changing a path, a duration or a spawn point usually
 * means working out the waits and thresholds again. The two plain tests at the end need no ride:
 * they check which settings are refused and how long a path segment takes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/SkyArt.h"
#include "game/art/TrainArt.h"
#include "game/track/hazards/Paths.h"
#include "game/track/hazards/TrainMoveTest.h"
#include "game/track/hazards/WoodBridge.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/Character.h"
#include "tests/game/track/HazardRideFixture.h"
#include "tests/support/DrawnFrame.h"

using engine::GameObject;
using engine::Vec3;
using game::BikeAndCharacter;

namespace {

class HazardTest : public hazardtest::HazardRide {
protected:
    // A crash is read from the rider being off the bike, not from G::isGameOver, so it also works
    // for opponents, whose crash leaves that flag alone. It holds only for the moment: a rider put
    // back on the bike no longer counts as crashed.
    static bool Crashed(const BikeAndCharacter& unit) { return !unit.Character->IsConnectedToBike(); }
    static float HeadX(const BikeAndCharacter& unit) { return unit.Character->Head->transform().position().x; }

    // A train that crosses the ride plane at x, coming from behind the track towards the viewer.
    GameObject& CrossingTrain(float x, float seconds = 2, std::string name = "Train") {
        // The run goes from z 25 to z -25 at one x, so it passes the ride plane at z 0 halfway:
        // with the default 2 seconds, after about 1 second at an even pace.
        return Place("train", {x, 0, 25}, {{"path", {{x, 0, -25}}}, {"time", seconds}, {"cars", 1}}, std::move(name));
    }
};

TEST_F(HazardTest, WaterDrownsThePlayerWithoutAPush) {
    BikeAndCharacter& unit = Spawn(0);
    Place("water", {-3, 0.7f, 0}, {{"width", 6}, {"depth", 1}});
    // The bike is spawned at the water, so half a second is enough; a longer wait would hide a
    // slow reaction.
    ASSERT_TRUE(RunUntil([] { return G::isGameOver; }, 0.5f));
    // The text means "fell into the river" and is compared literally, so rewording it in the game
    // breaks this test and the ones in KillOnceTest.
    EXPECT_EQ(G::failReason, "掉进河流");
    EXPECT_TRUE(Crashed(unit));
    EXPECT_FALSE(unit.explosionEffect->activeSelf()) << "drowning throws nobody";
    EXPECT_FALSE(unit.smokeEffect->activeSelf());
}

TEST_F(HazardTest, WaterAndTrainsKillAnOpponentWithoutEndingTheRide) {
    BikeAndCharacter& river = SpawnOpponent(0);
    Place("water", {-3, 0.7f, 0}, {{"width", 6}, {"depth", 1}});
    // Opponents ride off at once: this train comes down the track towards the second one.
    BikeAndCharacter& crossing = SpawnOpponent(40);
    // From x 100 to x -20 in 3 seconds is 40 a second, so at an even pace the train passes x 40
    // after 1.5 seconds, well inside the 3 seconds watched below.
    Place("train", {100, 0, 0}, {{"path", {{-20, 0, 0}}}, {"time", 3}, {"cars", 0}});
    // Opponents are put back on their bikes a while later: watch for the fall.
    bool drowned = false, runOver = false;
    // The result of RunUntil is not used: the two flags checked afterwards tell which of the
    // opponents failed to fall.
    RunUntil(
        [&] {
            // Each flag stays set once it has been true, because the two falls need not overlap:
            // the first opponent may be riding again when the second one is hit.
            drowned = drowned || Crashed(river);
            runOver = runOver || Crashed(crossing);
            return drowned && runOver;
        },
        3);
    EXPECT_TRUE(drowned);
    EXPECT_TRUE(runOver);
    EXPECT_FALSE(G::isGameOver);
}

TEST_F(HazardTest, ATrainCrashesThePlayerItReachesAndIsGoneAtTheEndOfItsRun) {
    BikeAndCharacter& unit = Spawn(0);
    Run(0.2f);
    // A marker value, so that a reason left alone can be told from one that was overwritten or
    // emptied.
    G::failReason = "before";
    engine::LogCapture log;
    // The head's x is read after the short run above, so the train is aimed at where the head is
    // now, not at where the unit was spawned.
    GameObject& train = CrossingTrain(HeadX(unit));
    ASSERT_TRUE(RunUntil([] { return G::isGameOver; }, 2));
    EXPECT_TRUE(Crashed(unit));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "碰到火车了"));
    EXPECT_EQ(G::failReason, "before") << "a train leaves the fail reason as it was";
    EXPECT_TRUE(unit.explosionEffect->activeSelf());

    // The first wait ended at the crash, partway through the 2 second run, so up to 2 more seconds
    // cover the rest of it.
    EXPECT_TRUE(RunUntil([&] { return !train.activeSelf(); }, 2)) << "put away when its path ends";
}

// A train from far behind the track would run (and its rails with it) up into the hills behind:
// its rails stop at a tunnel's mouth in front of them, and it is drawn only once it is out.
TEST_F(HazardTest, ATrainFromBehindTheHillsComesOutOfATunnel) {
    GameObject& train = Place("train", {0, 0, 40}, {{"path", {{0, 0, -40}}}, {"time", 4}, {"cars", 2}}, "Far");
    // The tunnel and the rails are looked up by the train's name with a suffix, so the name "Far"
    // given above has to match.
    GameObject* tunnel = GameObject::Find("Far tunnel");
    ASSERT_TRUE(tunnel) << "a tunnel's mouth";
    // The mouth's z is the limit for everything below: larger z is farther back, towards the
    // hills.
    const float mouth = tunnel->transform().position().z;
    EXPECT_LT(mouth, game::SkyArt::kNearHillsZ) << "in front of the hills";
    GameObject* rails = GameObject::Find("Far rails");
    ASSERT_TRUE(rails);
    support::PrepareForDraw();
    // Mesh vertices are local to the rails, so each is turned into a world position before it is
    // compared; the small margin allows for float rounding.
    for (const engine::MeshVertex& v : rails->GetComponent<engine::MeshRenderer>()->mesh->vertices)
        ASSERT_LE(rails->transform().TransformPoint(v.position).z, mouth + 1e-3f) << "rails into the hills";

    auto* art = train.GetComponentInChildren<game::TrainArt>();
    ASSERT_TRUE(art);
    // Gives the largest world z of the train's drawn mesh. With no vertices it gives -1e9, which
    // passes the "not beyond the mouth" check, so the triangle count is checked separately once
    // the train should be out.
    auto farthestDrawn = [&] {
        support::PrepareForDraw();
        float z = -1e9f;
        for (const engine::MeshVertex& v : art->DrawnMesh()->vertices)
            z = std::max(z, art->transform().TransformPoint(v.position).z);
        return z;
    };
    // The path covers 80 in 4 seconds, so at an even pace the train is still near z 36 here.
    Run(0.2f);
    EXPECT_LE(farthestDrawn(), mouth + 1e-3f) << "nothing of it is drawn inside the hill";
    // Two seconds in all is half the run, which puts the train near z 0, out of the tunnel.
    Run(1.8f);
    support::PrepareForDraw();
    EXPECT_GT(art->DrawnMesh()->TriangleCount(), 0u);
    EXPECT_LE(farthestDrawn(), mouth + 1e-3f);
}

TEST_F(HazardTest, ATrainWithASecondPathRunsBothBeforeItIsGone) {
    GameObject& train =
        Place("train", {0, 0, 30}, {{"path", {{10, 0, 30}}}, {"path2", {{20, 0, 30}}}, {"time", 1}, {"time2", 1}});
    // One second on each path: at 1.5 seconds the train is halfway along the second, near x 15, so
    // an x above 10 shows that the first is done.
    Run(1.5f);
    EXPECT_TRUE(train.activeSelf()) << "still on its second path";
    EXPECT_GT(train.transform().position().x, 10);
    // 2.2 seconds in all, just past the 2 seconds both paths take together.
    Run(0.7f);
    EXPECT_FALSE(train.activeSelf());
}

// After a revive every train hides; a backward checkpoint sends the ones it lists again, from
// where they started.
TEST_F(HazardTest, TrainsHiddenAfterAReviveComeBackAtTheNextCheckpoint) {
    Spawn(0);
    // 100 in 10 seconds is 10 a second, so after one second the train is near x 40. The limit of
    // 45 used below is half a second into the run: above it the train has just started, below it
    // it has been running.
    GameObject& train = Place("train", {50, 0, 30}, {{"path", {{-50, 0, 30}}}, {"time", 10}}, "Train");
    Run(1);
    ASSERT_TRUE(train.activeSelf());
    ASSERT_LT(train.transform().position().x, 45) << "it runs";

    // The flag is set directly, without going through a revive.
    G::hideTrain = true;
    Run(1);
    EXPECT_FALSE(train.activeSelf()) << "hidden while trains are hidden";

    // Placed at x 0, where the bike was spawned, so the player meets it without riding; the list
    // names the train exactly as it was placed.
    Place("check_point", {0, 0, 0}, {{"back", true}, {"trains", {"Train"}}});
    ASSERT_TRUE(RunUntil([&] { return train.activeSelf(); }, 0.5f)) << "the checkpoint brings it back";
    EXPECT_FALSE(G::hideTrain);
    // Checked as soon as the train shows again. Had it gone on from where it was hidden, its x
    // would already be below 45.
    EXPECT_GT(train.transform().position().x, 45) << "from the start of its run";
    Run(1);
    EXPECT_TRUE(train.activeSelf());
    EXPECT_LT(train.transform().position().x, 45) << "and running again";
}

// The bridge holds the bike across a gap with nothing under it, and gives under it.
TEST_F(HazardTest, TheBikeRidesAcrossTheWoodenBridge) {
    // Ground only up to the bridge and on from its far end.
    engine::GameObject::Find("Ground")->SetActive(false);
    auto& banks = GameObject::Create("Banks");
    banks.AddComponent<engine::ChainCollider2D>().SetPoints({{-50, 0}, {10, 0}});
    GameObject::Create("Far bank").AddComponent<engine::ChainCollider2D>().SetPoints({{30, 0}, {200, 0}});
    // Placed at the end of the near bank, x 10, with a length of 20, it reaches the far bank at x
    // 30 and fills the gap exactly. Change the banks and these two numbers together.
    GameObject& bridge = Place("bridge", {10, 0, 0}, {{"length", 20}});
    BikeAndCharacter& unit = Spawn(0);
    G::isSpeedUp = true;

    // Starts at the level of the banks, so only a dip below them is recorded.
    float lowest = 0;
    const bool across = RunUntil(
        [&] {
            const float x = unit.Bike->transform().position().x;
            // Only the middle of the bridge counts, 4 in from either end. Taking the ride height
            // off the body's height leaves the height of the surface under the bike: 0 on the
            // banks, negative where the planks sag.
            if (x > 14 && x < 26) lowest = std::min(lowest, unit.Bike->BikeBody->position().y - support::kRideHeight);
            return x > 35;
        },
        12);
    EXPECT_TRUE(across) << "reached the far bank";
    EXPECT_FALSE(G::isGameOver);
    EXPECT_GT(lowest, -3.5f) << "the planks held";
    EXPECT_LT(lowest, -0.5f) << "and sagged under the bike";
    EXPECT_GE(bridge.transform().childCount(), 22) << "two anchors and the planks";
}

// Every kind a level can place builds from its smallest settings and runs, art and all.
TEST_F(HazardTest, EveryHazardKindBuildsFromItsSmallestSettingsAndRuns) {
    Spawn(0);
    // Kinds with nothing to set get json::object(), since a default json value is null and not an
    // empty object.
    const std::pair<const char*, nlohmann::json> smallest[] = {
        {"chaser", {{"path", {{20, 1.2}}}}},
        {"chaser", {{"chaser", "orangutan"}, {"path", {{20, 0}}}}},
        {"water", nlohmann::json::object()},
        {"train", {{"path", {{-20, 0, 30}}}}},
        {"bridge", nlohmann::json::object()},
        {"opening_ball", {{"path", {{20, 1.2}}}}},
        {"flying_bike", {{"path", {{20, 5}}}, {"runPath", {{25, 0}}}}},
        {"broken_bike", nlohmann::json::object()},
        {"chase_warning", nlohmann::json::object()},
    };
    float x = -40;
    for (const auto& [kind, settings] : smallest) {
        // x grows before each use, so the nine objects stand 12 apart, from -28 to 68.
        GameObject& object = Place(kind, {x += 12, 0, 8}, settings);
        // chase_warning is the one kind let through without a Drawable.
        EXPECT_TRUE(object.GetComponentInChildren<engine::Drawable>(true) || std::string_view(kind) == "chase_warning")
            << kind << " has art";
    }
    Run(2);
}

TEST(HazardKindsTest, RefusesSettingsThatCannotWork) {
    game::LevelObjectKinds kinds;
    game::RegisterGameObjectKinds(kinds);
    struct Case {
        const char* kind;
        nlohmann::json settings;
        // The JSON pointer of the setting at fault, compared exactly.
        const char* place;
        // Only a part of the message, so its wording can change around it.
        const char* reason;
    };
    const Case cases[] = {
        {"chaser", nlohmann::json::object(), "/settings/path", "missing"},
        {"chaser", {{"path", {{1, 1}}}, {"path3", {{2, 1}}}}, "/settings/path3", "never run"},
        {"chaser", {{"path", {{1, 1}}}, {"chaser", "bear"}}, "/settings/chaser", "unknown value"},
        {"water", {{"width", 0}}, "/settings/width", "between"},
        {"train", {{"path", {{1, 0, 5}}}, {"cars", 9}}, "/settings/cars", "between"},
        {"bridge", {{"length", 80}}, "/settings/length", "between"},
        {"broken_bike", {{"colour", "red"}}, "/settings/colour", "unknown setting"},
    };
    for (const Case& c : cases) {
        game::PlacedObject placed;
        placed.kind = c.kind;
        placed.settings = c.settings;
        // The reported places start with this prefix. Left empty, they begin at /settings, where a
        // whole level file would give /objects/1/settings.
        placed.place = "";
        try {
            kinds.Validate(placed);
            ADD_FAILURE() << c.kind << " " << c.settings.dump() << " was accepted";
        } catch (const game::SettingsError& e) {
            EXPECT_EQ(e.place(), c.place) << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(PathsTest, SegmentTimesAreTheLengthOverTheSpeedToATenth) {
    struct Case {
        float length, speed, seconds;
    };
    // 100 over 30 is 3.333 and becomes 3.3, 100 over 12 is 8.333 and becomes 8.3, 100 over 8 is
    // 12.5 as it stands, and no length takes no time.
    for (const Case& c : {Case{100, 30, 3.3f}, Case{100, 12, 8.3f}, Case{100, 8, 12.5f}, Case{0, 18, 0}}) {
        EXPECT_FLOAT_EQ(game::Paths::GetTime(c.length, c.speed), c.seconds) << c.length << " m at " << c.speed;
    }
}

}  // namespace
