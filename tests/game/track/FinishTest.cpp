/*
 * Sends bikes over a placed finish line and checks the win flag, the recorded order and which
 * riders are stopped. In a normal ride only the state at the moment of touch decides; in a battle
 * the place in finalRankList decides too. The rides share global flags, so each case builds its
 * own TrackTriggerRide and sets the flags before the first visit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/Finish.h"
#include "tests/game/track/TrackTriggerFixture.h"

namespace game {
namespace {

using G = GlobalValuesManager;
using testing::TrackTriggerRide;

constexpr float kFinishX = 50;

struct NormalCase {
    const char* what;
    bool gameOver, panelShown;
    bool finished;
};

TEST(FinishTest, ThePlayersTouchWinsANormalRide) {
    const NormalCase cases[] = {
        {"riding", false, false, true},
        {"after a crash", true, false, false},
        {"while a result screen is up", false, true, false},
    };
    for (const NormalCase& c : cases) {
        TrackTriggerRide ride;
        engine::GameObject& finish = ride.Place("finish", kFinishX);
        // The odd capitals are the name the placed object really carries, and this check holds it
        // to that.
        EXPECT_EQ(finish.name(), "FInish");
        engine::GameObject& bike = ride.Rider("BikeAndCharacter(Clone)", kPlayerLayer);
        // Starts true so that the check below can see a win clear it, and see a refused finish
        // leave it alone.
        G::isCanSpawnSnowBall = true;
        G::isGameOver = c.gameOver;
        G::isOverPanelShow = c.panelShown;
        ride.Visit(bike, kFinishX - 5);
        EXPECT_FALSE(G::isFinish) << c.what << ": before the line";
        ride.Visit(bike, kFinishX);
        EXPECT_EQ(G::isFinish, c.finished) << c.what;
        EXPECT_EQ(G::isCanSpawnSnowBall, !c.finished) << c.what;
    }
}

// The battle fixture: four opponents and the player, each a rider unit root whose "Bike" touches
// the line in the order given.
struct BattleCase {
    // One battle: arrivals may repeat a name or use an unranked one, while order lists each ranked
    // rider once, at his first touch. Third place still wins and fourth loses.
    const char* what;
    std::vector<std::string> arrivals;  // "Player" or an opponent root name, in order of arrival
    std::vector<std::string> order;     // the finishing order recorded
    bool won;
};

TEST(FinishTest, ABattleRecordsTheFinishingOrder) {
    const BattleCase cases[] = {
        {"two opponents first: the player is third and wins",
         {"EnemyBlue", "EnemyPurple", "Player", "EnemyYellow"},
         {"EnemyBlue", "EnemyPurple", "Player", "EnemyYellow"},
         true},
        {"three opponents first: the player is fourth and loses",
         {"EnemyWhite", "EnemyBlue", "EnemyYellow", "Player"},
         {"EnemyWhite", "EnemyBlue", "EnemyYellow", "Player"},
         false},
        {"an opponent crossing twice is listed once",
         {"EnemyBlue", "EnemyBlue", "Player", "EnemyBlue"},
         {"EnemyBlue", "Player"},
         true},
        {"the player crossing twice is listed once", {"Player", "EnemyBlue", "Player"}, {"Player", "EnemyBlue"}, true},
        {"a rider unit of another name is not ranked", {"Ghost", "Player"}, {"Player"}, true},
    };
    for (const BattleCase& c : cases) {
        TrackTriggerRide ride;
        G::isBattle = true;
        auto& finish = *ride.Place("finish", kFinishX).GetComponent<Finish>();
        std::map<std::string, engine::GameObject*> bikes;
        for (const std::string& who : c.arrivals) {
            // A name that arrives twice is still one bike, so the repeated touch comes from the
            // same unit.
            if (bikes.contains(who)) continue;
            const bool player = who == "Player";
            // The player's unit has its own root name and is told apart by layer, yet is recorded
            // as "Player"; opponents are recorded under their root names.
            bikes[who] = &ride.Rider(player ? "BikeAndCharacter" : who, player ? kPlayerLayer : kEnemyLayer);
        }
        for (const std::string& who : c.arrivals) {
            ride.Visit(*bikes[who], kFinishX);
            // Leaving the line makes a later arrival of the same bike a new touch, which the cases
            // with repeated names need.
            ride.Visit(*bikes[who], kFinishX + 20);  // past the line
        }
        EXPECT_EQ(finish.finalRankList, c.order) << c.what;
        EXPECT_EQ(G::isFinish, c.won) << c.what;
        for (const auto& [who, bike] : bikes) {
            if (who == "Player") continue;
            // Holds for opponents that arrive after the player and also for the unranked Ghost, so
            // stopping does not depend on being listed.
            EXPECT_TRUE(bike->GetComponentInParent<BikeAndCharacter>()->isStop) << c.what << ": " << who << " stops";
        }
    }
}

TEST(FinishTest, OpponentsAfterThePlayersCrashAreNotRecorded) {
    TrackTriggerRide ride;
    G::isBattle = true;
    auto& finish = *ride.Place("finish", kFinishX).GetComponent<Finish>();
    engine::GameObject& first = ride.Rider("EnemyBlue", kEnemyLayer);
    engine::GameObject& late = ride.Rider("EnemyWhite", kEnemyLayer);
    ride.Visit(first, kFinishX);
    // Set between the two arrivals: the first opponent is already recorded and stays so, while the
    // late one is neither listed nor stopped.
    G::isGameOver = true;
    ride.Visit(late, kFinishX);
    EXPECT_EQ(finish.finalRankList, std::vector<std::string>{"EnemyBlue"});
    EXPECT_FALSE(late.GetComponentInParent<BikeAndCharacter>()->isStop);
}

}  // namespace
}  // namespace game
