/*
 * Moves a bike onto switch triggers placed at x 10 and checks which groups of the level are active
 * afterwards. Groups builds the switchable objects first, then Place makes a trigger that refers
 * to them by name, and Visit brings the bike to it. The last test does the same with a chase end,
 * whose crossing depends on a global flag.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/Layers.h"
#include "game/track/hazards/CheckPoint.h"
#include "game/track/markers/ChangePoint.h"
#include "game/track/markers/ChangePointTwo.h"
#include "tests/game/track/TrackTriggerFixture.h"

namespace game {
namespace {

using testing::TrackTriggerRide;

// Two switchable groups as a level's "Ground" holds them, both off.
struct Switches {
    engine::GameObject& hill;
    engine::GameObject& po;
};

// Both groups start inactive, so a later active state can only come from the trigger. The result
// holds references to the objects, not copies.
Switches Groups(TrackTriggerRide& ride) {
    auto& ground = engine::GameObject::Create("Ground", &ride.level().transform());
    auto& hill = engine::GameObject::Create("hill", &ground.transform());
    auto& po = engine::GameObject::Create("po", &ground.transform());
    hill.SetActive(false);
    po.SetActive(false);
    return {hill, po};
}

TEST(ChangePointTest, TheFirstCrossingTurnsTheHillOnAndThePoAMomentLater) {
    TrackTriggerRide ride;
    Switches groups = Groups(ride);
    ride.Place("change_point", 10, {{"hill", "hill"}, {"po", "po"}});
    engine::GameObject& bike = ride.Rider("BikeAndCharacter(Clone)", kPlayerLayer);
    ride.Visit(bike, 10);
    EXPECT_TRUE(groups.hill.activeSelf());
    EXPECT_FALSE(groups.po.activeSelf());
    ride.Frames(20);  // 0.4 s
    EXPECT_TRUE(groups.po.activeSelf());

    // Once only: a second crossing after the groups were switched off again changes nothing.
    groups.hill.SetActive(false);
    // The bike leaves for x 0 first, so that the next visit to 10 is a new crossing and not a
    // continued touch.
    ride.Visit(bike, 0);
    ride.Visit(bike, 10);
    EXPECT_FALSE(groups.hill.activeSelf());
}

TEST(ChangePointTest, TheSecondSwitchTurnsTheHillOffAtEveryCrossing) {
    TrackTriggerRide ride;
    Switches groups = Groups(ride);
    ride.Place("change_point_two", 10, {{"hill", "hill"}});
    engine::GameObject& bike = ride.Rider("BikeAndCharacter(Clone)", kPlayerLayer);
    for (int crossing = 0; crossing < 2; ++crossing) {
        // Switched on again in each pass; otherwise the second pass would succeed even if the
        // trigger did nothing.
        groups.hill.SetActive(true);
        ride.Visit(bike, 0);
        ride.Visit(bike, 10);
        EXPECT_FALSE(groups.hill.activeSelf()) << "crossing " << crossing;
    }
}

TEST(ChangePointTest, OnlyTheBikesFrameThrowsASwitch) {
    TrackTriggerRide ride;
    Switches groups = Groups(ride);
    ride.Place("change_point", 10, {{"hill", "hill"}, {"po", "po"}});
    engine::GameObject& bike = ride.Rider("BikeAndCharacter(Clone)", kPlayerLayer);
    // The layer stays the player's, so the tag is the only difference from the crossing that works
    // in the first test.
    bike.SetTag("Untagged");  // as the wheels and the rider are
    ride.Visit(bike, 10);
    EXPECT_FALSE(groups.hill.activeSelf());
}

TEST(ChaseEndTest, TheChaseEndCountsOnlyWhileChasersMayLaunch) {
    for (bool chasing : {false, true}) {
        // A new ride for each value keeps hasCross from carrying over from the previous pass.
        TrackTriggerRide ride;
        auto& end = *ride.Place("chase_end", 10).GetComponent<CheckPoint>();
        engine::GameObject& bike = ride.Rider("BikeAndCharacter(Clone)", kPlayerLayer);
        GlobalValuesManager::isCanSpawnSnowBall = chasing;
        ride.Visit(bike, 10);
        EXPECT_EQ(end.hasCross, chasing);
    }
}

}  // namespace
}  // namespace game
