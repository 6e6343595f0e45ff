/*
 * Checks how crossing track triggers changes where a revive puts the bike, along with the trains
 * and the camera that checkpoints also control. The tests place triggers, add a rider, run some
 * frames so that the triggers find it, and only then move the bike with Visit; without those
 * frames a crossing could go unnoticed. Results are read from G, from the ride's state, or from an
 * opponent's own unit. A zero vector stands for no revive point throughout.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Layers.h"
#include "game/controls/Camera2DNew.h"
#include "game/state/GlobalValuesManager.h"
#include "tests/game/track/TrackTriggerFixture.h"

namespace game {
namespace {

using G = GlobalValuesManager;
using nlohmann::json;
using testing::TrackTriggerRide;

// One object to place on the track: its kind, its x and its settings.
struct Trigger {
    const char* kind;
    float x;
    json settings;
};

// The triggers are placed first, then the visits are made in order. Both expected values describe
// the state after the last visit, not after each one.
struct ReviveCase {
    const char* what;
    std::vector<Trigger> triggers;
    std::vector<float> visits;     // the player's bike goes to each x in turn
    std::optional<float> reviveX;  // the stored revive point's x, or none (zero)
    engine::Vec2 special;          // the special revive position, zero for none
};

TEST(RevivePointTest, CrossingsDecideWhereARevivePutsTheBike) {
    const json none = json::object();
    const json reset = {{"resetZero", true}};
    const json back = {{"back", true}};
    const json special = {{"revive", {50, 5}}};
    // In "a checkpoint acts only once", the visit to 10 stores a point, 20 clears it, and the
    // second visit to 10 must not store it again. Revive points have no such limit, as the case
    // that goes back to 10 shows.
    const ReviveCase cases[] = {
        {"a revive point stores the bike's place", {{"revive_point", 10, none}}, {10}, 10, {}},
        {"the bike not there yet", {{"revive_point", 10, none}}, {5}, std::nullopt, {}},
        {"a later revive point moves it on",
         {{"revive_point", 10, none}, {"revive_point", 20, none}},
         {10, 20},
         20,
         {}},
        {"every crossing counts, also going back",
         {{"revive_point", 10, none}, {"revive_point", 20, none}},
         {10, 20, 10},
         10,
         {}},
        {"a clearing revive point makes the revive happen where the bike lies",
         {{"revive_point", 10, none}, {"revive_point", 20, reset}},
         {10, 20},
         std::nullopt,
         {}},
        {"a backward checkpoint stores a revive point", {{"check_point", 10, back}}, {10}, 10, {}},
        {"a forward checkpoint clears it",
         {{"revive_point", 10, none}, {"check_point", 20, none}},
         {10, 20},
         std::nullopt,
         {}},
        {"a checkpoint acts only once",
         {{"check_point", 10, back}, {"revive_point", 20, reset}},
         {10, 20, 10},
         std::nullopt,
         {}},
        {"a special revive stretch puts the bike at its marker",
         {{"special_revive", 10, special}},
         {10},
         std::nullopt,
         {50, 5}},
        {"a passed point ends the stretch",
         {{"special_revive", 10, special}, {"passed_point", 20, none}},
         {10, 20},
         std::nullopt,
         {}},
    };
    for (const ReviveCase& c : cases) {
        // A new ride for each case, so triggers that have already acted are not carried over.
        TrackTriggerRide ride;
        for (const Trigger& t : c.triggers) ride.Place(t.kind, t.x, t.settings);
        engine::GameObject& bike = ride.Rider("BikeAndCharacter(Clone)", kPlayerLayer);
        ride.Frames(12);  // the triggers' next look finds the bike
        for (float x : c.visits) ride.Visit(bike, x);
        // The stored point is the bike's place at the crossing, so its y is the ride height; no
        // expected x means the zero vector.
        const engine::Vec3 expected = c.reviveX ? engine::Vec3{*c.reviveX, testing::kRideY, 0} : engine::Vec3{};
        EXPECT_EQ(G::revivePoint, expected) << c.what;
        // Checked in every case, so ordinary revive points and checkpoints are also shown to leave
        // the special position at zero.
        EXPECT_EQ(ride.state().revivePointOfSpecialPos, c.special) << c.what;
    }
}

// The unit is made after the level, as in a real ride: the triggers keep looking for it.
TEST(RevivePointTest, ATriggerFindsARiderThatComesLater) {
    TrackTriggerRide ride;
    ride.Place("revive_point", 10);
    // The trigger runs for a while with no rider to find, so one failed look must not make it stop
    // looking.
    ride.Frames(30);
    engine::GameObject& bike = ride.Rider("BikeAndCharacter(Clone)", kPlayerLayer);
    ride.Frames(15);  // past the next 0.2 s look
    ride.Visit(bike, 10);
    EXPECT_EQ(G::revivePoint, (engine::Vec3{10, testing::kRideY, 0}));
}

TEST(RevivePointTest, OnlyThePlayerMovesTheRevivePoint) {
    TrackTriggerRide ride;
    ride.Place("revive_point", 10);
    ride.Place("check_point", 20, {{"back", true}});
    // The player is there but is never moved, so whatever changes below could only come from the
    // opponent.
    ride.Rider("BikeAndCharacter(Clone)", kPlayerLayer);
    engine::GameObject& opponent = ride.Rider("EnemyBlue", kEnemyLayer);
    ride.Frames(12);
    // Set beforehand so that a checkpoint reacting to the opponent would show by clearing it.
    G::hideTrain = true;
    ride.Visit(opponent, 10);
    ride.Visit(opponent, 20);
    EXPECT_EQ(G::revivePoint, engine::Vec3{});
    EXPECT_TRUE(G::hideTrain);
}

TEST(RevivePointTest, ABackwardCheckpointShowsItsTrainsAgain) {
    TrackTriggerRide ride;
    engine::GameObject& train = ride.Place("finish", 80, json::object(), "train 1");  // any named object
    train.SetName("train 1");
    // Switched off before the checkpoint is placed, so finding the train by name has to work for
    // inactive objects too.
    train.SetActive(false);
    ride.Place("check_point", 10, {{"back", true}, {"trains", {"train 1"}}});
    engine::GameObject& bike = ride.Rider("BikeAndCharacter(Clone)", kPlayerLayer);
    G::hideTrain = true;
    ride.Frames(12);
    ride.Visit(bike, 10);
    EXPECT_TRUE(train.activeSelf());
    EXPECT_FALSE(G::hideTrain);
}

TEST(RevivePointTest, CheckpointsSwingTheCameraRoundAndBack) {
    TrackTriggerRide ride;
    // The camera is in the scene before the checkpoints are placed and crossed.
    auto& camera = engine::GameObject::Create("Main Camera").AddComponent<Camera2DNew>();
    ride.Place("check_point", 10, {{"back", true}});
    ride.Place("check_point", 20);
    engine::GameObject& bike = ride.Rider("BikeAndCharacter(Clone)", kPlayerLayer);
    ride.Frames(12);
    ride.Visit(bike, 10);
    EXPECT_TRUE(camera.turnBack);
    ride.Visit(bike, 20);
    EXPECT_FALSE(camera.turnBack);
    // Turning forward has a flag of its own, so clearing turnBack is not enough.
    EXPECT_TRUE(camera.turnForward);
}

// In battles an opponent's frame sets that opponent's own revive place.
TEST(RevivePointTest, ASpecialReviveSetsAnOpponentsRevivePlaceInBattles) {
    // The same crossing is tried outside a battle as well, where the opponent's own revive place
    // must stay zero.
    for (bool battle : {false, true}) {
        TrackTriggerRide ride;
        G::isBattle = battle;
        ride.Place("special_revive", 10, {{"revive", {50, 5}}});
        engine::GameObject& bike = ride.Rider("EnemyPurple", kEnemyLayer);
        ride.Frames(12);
        ride.Visit(bike, 10);
        // The revive place belongs to the whole unit, which is found above the bike in the
        // hierarchy.
        auto* unit = bike.GetComponentInParent<BikeAndCharacter>();
        EXPECT_EQ(unit->revivePoint, (battle ? engine::Vec3{50, 5, 0} : engine::Vec3{})) << "battle " << battle;
    }
}

}  // namespace
}  // namespace game
