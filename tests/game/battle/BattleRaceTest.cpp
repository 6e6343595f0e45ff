/*
 * Rides whole AI battles in the engine and checks the start, the ranking, the engine volumes and
 * how single opponents behave. Most tests load a track with RideBattle, let the Countdown pass,
 * set bikes where a rule should apply, then run for a measured time and read the state. Many waits
 * fall just short of or just past a limit, so changing a game timing means changing them too. Two
 * tests call the decision code directly and need no track. The last one steps through the track
 * chooser and loads what it chose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Text.h"
#include "game/Layers.h"
#include "game/battle/AIMatchDifficultyMgr.h"
#include "game/battle/BattleStart.h"
#include "game/battle/EnemyColorType.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/LevelAiTest.h"
#include "game/battle/RankMgr.h"
#include "game/battle/StartPanel.h"
#include "game/controls/InputPanel.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/HeadCollisonEven.h"
#include "tests/game/battle/BattleRide.h"

namespace {

using engine::Vec3;
using game::EnemyControl;
using game::kOpponentKeys;
using G = game::GlobalValuesManager;

class BattleRaceTest : public support::BattleRide {
protected:
    float BikeX(std::string_view root) { return Unit(root).Bike->transform().position().x; }
    game::StartPanel& Start() { return *Rider(game::StartPanel::kObjectName).GetComponent<game::StartPanel>(); }
    game::RankMgr& Ranking() { return *Rider(game::RankMgr::kObjectName).GetComponent<game::RankMgr>(); }
    // A missing text gives "?" so that the other lines keep their index, and two missing ones show
    // up as a duplicate.
    std::vector<std::string> RankLines() {
        std::vector<std::string> lines;
        for (auto& text : Ranking().textSum) lines.push_back(text ? text->text : "?");
        return lines;
    }
};

TEST_F(BattleRaceTest, ThePlayerAndFourOpponentsStartOnTheSpawnEachAtItsOwnDepth) {
    RideBattle();
    engine::GameObject* spawn = engine::GameObject::Find("BikeSpawnPosition");
    ASSERT_NE(spawn, nullptr);
    const Vec3 at = spawn->transform().position();
    // Equal depths collapse in the set, so a size of 5 at the end proves that no two riders share
    // one.
    std::set<float> depths;
    for (std::string_view root : {std::string_view("BikeAndCharacter"), kOpponentKeys[0], kOpponentKeys[1],
                                  kOpponentKeys[2], kOpponentKeys[3]}) {
        SCOPED_TRACE(std::string(root));
        const bool opponent = root != "BikeAndCharacter";
        game::BikeAndCharacter& unit = Unit(root);
        EXPECT_EQ(unit.isEnemy, opponent);
        EXPECT_EQ(unit.Bike->gameObject().layer(), opponent ? game::kEnemyLayer : game::kPlayerLayer);
        const Vec3 root3 = Rider(root).transform().position();
        EXPECT_NEAR(root3.x, at.x, 1e-3);
        EXPECT_NEAR(root3.y, at.y, 1e-3);
        depths.insert(root3.z);
        // Held until the countdown ends.
        if (opponent) {
            EXPECT_FALSE(Control(root).enabled());
        }
    }
    EXPECT_EQ(depths.size(), 5u);
}

TEST_F(BattleRaceTest, TheCountdownHoldsTheRaceForFourSecondsThenLetsEveryoneGo) {
    RideBattle();
    game::InputPanel* panel = engine::FindObjectOfType<game::InputPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->startPanel.Get(), &Start()) << "the controls are not tied to the countdown";
    const float blueStart = BikeX("EnemyBlue");
    // 3.8 s is just short of the four, and the 0.3 s further down brings the total to 4.1, just
    // past them.
    Run(3.8f);
    EXPECT_FALSE(Start().isStart);
    EXPECT_NEAR(BikeX("EnemyBlue"), blueStart, 0.5f);
    EXPECT_FLOAT_EQ(panel->totalTime, 120) << "the battle clock ran during the countdown";
    Run(0.3f);
    EXPECT_TRUE(Start().isStart);
    for (std::string_view opponent : kOpponentKeys) EXPECT_TRUE(Control(opponent).enabled()) << opponent;
    Run(2);
    for (std::string_view opponent : kOpponentKeys) EXPECT_GT(BikeX(opponent), blueStart + 5) << opponent;
    EXPECT_LT(panel->totalTime, 120);
}

TEST_F(BattleRaceTest, TheRankLinesOrderTheRidersByXAndKeepFinishersOnTop) {
    RideBattle();
    // All level at the start: the order Player, Blue, Purple, Yellow, White.
    std::vector<std::string> expected = {"Me"};
    for (std::string_view key : kOpponentKeys) expected.push_back(game::RankMgr::DisplayName(key));
    EXPECT_EQ(RankLines(), expected);

    Countdown();
    Run(1);  // the redraw goes from every second to every 0.05 s
    const float x = BikeX("BikeAndCharacter");
    PutOnGround("EnemyYellow", x + 40);
    Run(0.1f);
    // Cross fires the finish trigger directly, so yellow finishes wherever its bike stands. Purple
    // is then put ahead of the player, to take the first line below the frozen one.
    Cross("EnemyYellow");
    PutOnGround("EnemyPurple", x + 30);
    Run(0.1f);
    const std::vector<std::string> lines = RankLines();
    EXPECT_EQ(lines[0], game::RankMgr::DisplayName("EnemyYellow")) << "the finisher's line is frozen on top";
    EXPECT_EQ(lines[1], game::RankMgr::DisplayName("EnemyPurple"));
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 5u) << "a rider is listed twice";
}

TEST_F(BattleRaceTest, EngineVolumesDropWhenTwoOpponentsCrowdThePlayer) {
    RideBattle();
    Countdown();
    Run(3.1f);  // the balancing starts 3 s after the ranking
    game::RankMgr& ranking = Ranking();
    ASSERT_TRUE(ranking.startJudge);
    const struct {
        int near;
        float volume;
    } cases[] = {{0, 1}, {1, 1}, {2, 0.5f}, {4, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.near);
        const float x = BikeX("BikeAndCharacter");
        // With near at 2, blue and purple go 5 ahead and yellow and white 60 ahead.
        // ReduceEnemyVolume follows with no frame between, so physics has not moved the bikes when
        // it runs.
        for (int i = 0; i < 4; ++i) PlaceBike(kOpponentKeys[static_cast<size_t>(i)], x + (i < c.near ? 5.f : 60.f));
        ranking.ReduceEnemyVolume();
        EXPECT_EQ(ranking.allDistanceSum, c.near);
        for (auto& source : ranking.engineAudioList) {
            ASSERT_TRUE(source);
            EXPECT_TRUE(source->enabled()) << "the engines were not switched on when the race started";
            EXPECT_FLOAT_EQ(source->volume(), c.volume);
        }
    }
    ranking.MuteEngineSounds();
    for (auto& source : ranking.engineAudioList) EXPECT_FALSE(source->enabled());
}

TEST(EnemyControlCoastTest, CoastsOnlyBetween20And100AheadOfASpeedingPlayer) {
    // The player stands at x 100 rather than 0, so a check that took the opponent's world x for
    // its lead would fail: a lead of 50 is x 150 and must coast.
    const Vec3 player{100, 0, 0};
    // Both limits are exclusive: leads of 20 and 100 do not coast, 20.5 and 99.5 do.
    const struct {
        float lead;
        bool speeding, coasts;
    } cases[] = {{50, true, true},    {20, true, false}, {100, true, false}, {20.5f, true, true},
                 {99.5f, true, true}, {0, true, false},  {-50, true, false}, {50, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(EnemyControl::Coasts(player + Vec3{c.lead, 0, 0}, player, c.speeding), c.coasts)
            << "lead " << c.lead << " speeding " << c.speeding;
    }
}

TEST(AIMatchDifficultyTest, TwoRacesNotWonInARowMakeTheNextOneEasy) {
    // The last two results decide: true, true, false is hard again, and a further true keeps it
    // hard because a win lies between.
    const struct {
        std::vector<bool> results;  // true: not won in first place
        bool hard;
    } cases[] = {{{}, true},
                 {{true}, true},
                 {{true, true}, false},
                 {{true, false}, true},
                 {{false, true}, true},
                 {{true, true, false}, true},
                 {{true, true, false, true}, true},
                 {{false, true, true}, false}};
    for (const auto& c : cases) {
        // The static state outlives the object made for each case, so without this reset one case
        // would carry over into the next.
        game::AIMatchDifficultyMgr::ResetStatics();
        game::AIMatchDifficultyMgr memory;
        for (bool result : c.results) memory.AddBoolArray(result);
        EXPECT_EQ(game::AIMatchDifficultyMgr::isHard, c.hard) << c.results.size() << " results";
    }
    game::AIMatchDifficultyMgr::ResetStatics();
}

using EnemyControlTest = BattleRaceTest;

TEST_F(EnemyControlTest, AnEasyOpponentStopsOnceForThreeSecondsPastX450AndAHardOneNever) {
    RideBattle(95);  // a track long enough
    Countdown();
    Run(4.5f);  // past the staggered start
    EnemyControl& easy = Control("EnemyBlue");
    EnemyControl& hard = Control("EnemyPurple");
    // Set by hand so that one of each kind rides in the same race, whatever the match history
    // says.
    easy.isHard = false;
    hard.isHard = true;
    PutOnGround("EnemyBlue", 460);
    PutOnGround("EnemyPurple", 460);
    Frame();
    EXPECT_TRUE(easy.hasStopSecond);
    EXPECT_FALSE(Unit("EnemyBlue").enabled()) << "the easy opponent kept the throttle open";
    EXPECT_FALSE(Unit("EnemyBlue").Bike->IsSpeedingUp()) << "its rider opened the throttle through the stop";
    EXPECT_FALSE(hard.hasStopSecond);
    // Measured from the stop, 2.8 s is still inside it and 2.8 + 0.4 = 3.2 s is past its end.
    Run(2.8f);
    EXPECT_FALSE(easy.startJudeg);
    Run(0.4f);
    EXPECT_TRUE(easy.startJudeg) << "the stop lasted longer than 3 s";
    EXPECT_TRUE(Unit("EnemyBlue").enabled());
    EXPECT_TRUE(Unit("EnemyPurple").enabled());
}

TEST_F(EnemyControlTest, ItsRiderLetsTheThrottleGoWhileItCoastsAheadOfTheSpeedingPlayer) {
    RideBattle(95);
    Countdown();
    Run(4.5f);  // past the staggered start
    ASSERT_NE(Control("EnemyBlue").rider(), nullptr) << "no rider of its own on a loaded track";
    G::isSpeedUp = true;  // the player holds the throttle
    PutOnGround("EnemyBlue", BikeX("BikeAndCharacter") + 50);
    // A second of the coast: the rider's hands lag, so its throttle would come a few frames late.
    int throttled = 0;
    for (int frame = 0; frame < 50; ++frame) {
        Frame();
        if (Unit("EnemyBlue").Bike->IsSpeedingUp()) ++throttled;
    }
    EXPECT_EQ(throttled, 0) << "the rider drove on through the coast";
    // Also puts the shared flag back. The release gets two frames to reach the opponent's unit.
    G::isSpeedUp = false;
    Frame();
    Frame();
    EXPECT_TRUE(Unit("EnemyBlue").enabled()) << "not let go once the player lets go";
}

TEST_F(EnemyControlTest, AnOpponentsBoostLeavesThePlayersOwnAlone) {
    RideBattle();
    Countdown();
    game::Bike& opponent = *Unit("EnemyBlue").Bike;
    game::Bike& player = *Unit("BikeAndCharacter").Bike;
    opponent.NitrogenSpeedUp();
    EXPECT_TRUE(opponent.IsNitroActive());
    EXPECT_FALSE(G::isSpeedUp) << "the opponent's boost opened the player's throttle";
    Run(1);
    player.NitrogenSpeedUp();
    // This is 3.5 s after the opponent's boost began and 2.5 s after the player's. The wait has to
    // fall between the two ends, so the test holds only while a boost lasts more than 2.5 s and
    // less than 3.5 s.
    Run(2.5f);  // the opponent's boost is over, the player's is not
    EXPECT_FALSE(opponent.IsNitroActive());
    // Asserted, since the flag check below would mean nothing once the player's own boost had
    // ended.
    ASSERT_TRUE(player.IsNitroActive());
    EXPECT_TRUE(G::isSpeedUpForce) << "the opponent's boost ending cut the player's short";
}

TEST_F(EnemyControlTest, AnOpponentWedgedForTenSecondsIsPutBackAndTheRaceGoesOn) {
    RideBattle();
    const float start = BikeX("EnemyWhite");
    // A wall across the track a few metres ahead: nothing gets past it.
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    // Centred at the bike's height and 40 tall, the wall reaches 20 above and below it. It goes up
    // before the countdown ends, while the bikes are still held behind it.
    wall.transform().SetPosition({start + 6, Unit("EnemyWhite").Bike->transform().position().y, 0});
    wall.AddComponent<engine::BoxCollider2D>().SetSize({1, 40});
    Countdown();
    EnemyControl& white = Control("EnemyWhite");
    ASSERT_TRUE(RunUntil([&] { return white.stuckRevives > 0; }, 20)) << "the wedged opponent was never put back";
    EXPECT_NEAR(BikeX("EnemyWhite"), start, 1.5f) << "not put back at its start (no revive point passed)";
    EXPECT_TRUE(Unit("EnemyWhite").Character->IsConnectedToBike());
    EXPECT_FALSE(Unit("EnemyWhite").isDead);
}

TEST_F(EnemyControlTest, AHeadHitDuringTheReviveDoesNotReviveTwice) {
    RideBattle();
    Countdown();
    engine::LogCapture log;
    game::BikeAndCharacter& blue = Unit("EnemyBlue");
    auto* crash = blue.Character->Head->GetComponent<game::HeadCollisonEven>();
    ASSERT_NE(crash, nullptr);
    crash->AiDie();
    Run(1.5f);
    crash->AiDie();  // hit again while it waits
    // Now 3.5 s after the first hit but only 2 s after the second. Had the second hit restarted
    // the 3 s wait, the rider would still be off the bike.
    Run(2);
    EXPECT_TRUE(blue.Character->IsConnectedToBike()) << "not back 3 s after the first hit";
    // At 5 s after the second hit, a second revive would have run as well and logged its own line.
    Run(3);
    EXPECT_EQ(Lines(log, "复活AI"), 1);
    EXPECT_TRUE(blue.Character->IsConnectedToBike());
}

}  // namespace

namespace {

class LevelAiTestTest : public support::BattleRide {};

TEST_F(LevelAiTestTest, TheChooserStepsRoundTheCatalogueAndTheNextBattleRidesIt) {
    engine::GameObject& widget = engine::GameObject::Create("LevelAiTest");
    widget.AddComponent<engine::ui::Text>();
    auto& chooser = widget.AddComponent<game::LevelAiTest>();
    // The widget hides itself in this frame; the chooser's methods are called directly below and
    // work on the hidden object all the same.
    Frame();
    EXPECT_FALSE(widget.activeSelf()) << "shown without the battle test switch";
    G::currentAILevel = 0;
    chooser.SubLevel();
    // Stepping back from 0 wraps to 99 and stepping on from 99 wraps to 0, so the catalogue has
    // 100 tracks, numbered from 0.
    EXPECT_EQ(G::currentAILevel, 99);
    chooser.AddLevel();
    EXPECT_EQ(G::currentAILevel, 0);
    chooser.AddLevel();
    chooser.AddLevel();
    // With the switch on, the battle rides the chosen track rather than the next block's.
    G::instance->isTestAi = true;
    game::EnterBattleMode();
    LoadRide();
    Frame();
    // Two steps from 0 give index 2, which is level_003 because the track names count from 1.
    EXPECT_EQ(G::currentAILevel, 2);
    engine::GameObject* level = engine::GameObject::Find("BikeSpawnPosition");
    ASSERT_NE(level, nullptr);
    // The spawn marker sits directly under the track's root, so its parent's name tells which
    // track was loaded.
    EXPECT_EQ(level->transform().parent()->gameObject().name(), "level_003(Clone)");
    G::instance->isTestAi = false;
}

}  // namespace
