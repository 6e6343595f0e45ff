/*
 * Checks what follows a battle's finish and what comes before its start: the lost and prize
 * screens, the podium, the payout, the draws of opponent skins and names, and the match screen.
 * The result tests load a track, cross the finish in a chosen order and then read the screens'
 * texts and visibility. Second and third place are shown to win, fourth to lose. Much of the state
 * is static in GlobalValuesManager, so tests set the fields they depend on before acting. The skin
 * and name draws start from fixed seeds, which makes their rounds repeatable.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/battle/AIMatchDifficultyMgr.h"
#include "game/battle/FailPanel.h"
#include "game/battle/MatchPanel.h"
#include "game/battle/OpponentSkins.h"
#include "game/battle/PrizePanel.h"
#include "game/battle/PrizePlatformMsg.h"
#include "game/battle/RandomNameManager.h"
#include "game/flow/UIManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/Finish.h"
#include "tests/game/battle/BattleRide.h"
#include "tests/support/EngineFixture.h"

namespace {

using G = game::GlobalValuesManager;

class BattleResultsTest : public support::BattleRide {
protected:
    game::FailPanel& Lost() { return *Screen("FailPanel").GetComponent<game::FailPanel>(); }
    game::PrizePanel& Prize() { return *Screen("PrizePanel").GetComponent<game::PrizePanel>(); }
    game::PrizePlatformMsg& Podium() {
        return *Screen("PrizePanel/bk/PrizePlatform").GetComponent<game::PrizePlatformMsg>();
    }
    std::string Text(std::string_view path) { return Screen(path).GetComponent<engine::ui::Text>()->text; }
    // Rides to the countdown's end, then crosses the finish in this order.
    void Finish(const std::vector<std::string_view>& order) {
        RideBattle();
        Countdown();
        for (std::string_view rider : order) Cross(rider);
    }
    // Rides to the prize screen with the player in that place and its count-ups done.
    void WinInPlace(int place) {
        // The first place - 1 opponents finish ahead of the player: place 3 gives blue, purple,
        // player. Valid places are 1 to 5, as there are four opponents.
        std::vector<std::string_view> order(game::kOpponentKeys.begin(),
                                            game::kOpponentKeys.begin() + static_cast<std::ptrdiff_t>(place - 1));
        order.push_back("BikeAndCharacter");
        Finish(order);
        // A failed ASSERT leaves only this helper, not the test that called it; the test's own
        // checks still run afterwards.
        ASSERT_TRUE(G::isFinish);
        ASSERT_TRUE(RunUntil([&] { return Shown("PrizePanel"); }, 5)) << "no prize screen after the win";
        Run(3);
    }
};

TEST_F(BattleResultsTest, AFourthPlaceOpensTheLostBattleScreenWithTheRank) {
    const struct {
        bool english;
        const char* shown;
    } languages[] = {{true, "PLACE"}, {false, "第4名"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.english);
        G::isEnglish = language.english;
        // The slot the coming loss should land in, so it has to be read before the race is
        // recorded.
        const int slot = game::AIMatchDifficultyMgr::addIndex;
        // The player crosses twice. The second crossing must add nothing, which leaves four
        // entries, not five.
        Finish({"EnemyBlue", "EnemyPurple", "EnemyWhite", "BikeAndCharacter", "BikeAndCharacter"});
        EXPECT_FALSE(G::isFinish);
        EXPECT_EQ(FinishLine().finalRankList.size(), 4u) << "the player was ranked twice";
        ASSERT_TRUE(Shown("FailPanel"));
        EXPECT_EQ(Lost().ranking, 4);
        if (language.english) {
            EXPECT_EQ(Lost().numberImgPicture, "NewImage/AiFail/4");
            EXPECT_TRUE(Shown("FailPanel/bk/mingCiImage"));
        } else {
            EXPECT_EQ(Text("FailPanel/bk/ranktxt"), language.shown);
        }
        ASSERT_NE(game::AIMatchDifficultyMgr::instance, nullptr);
        EXPECT_TRUE(game::AIMatchDifficultyMgr::instance->countBoolArray[static_cast<size_t>(slot)])
            << "the loss was not recorded";
    }
}

TEST_F(BattleResultsTest, ACrashedBattleEndsUnfinished) {
    RideBattle();
    Countdown();
    // Passing true gives the crash ending: no place was reached, so the number is hidden and the
    // rank text is empty.
    Lost().Show(true);
    EXPECT_TRUE(Shown("FailPanel/bk/unfinishedImg"));
    EXPECT_FALSE(Shown("FailPanel/bk/numberImg"));
    EXPECT_EQ(Text("FailPanel/bk/ranktxt"), "");
}

TEST_F(BattleResultsTest, ThirdPlaceWinsAndCountsUpItsPrize) {
    WinInPlace(3);
    EXPECT_EQ(Prize().ranking, 3);
    EXPECT_EQ(Text("PrizePanel/bk/PaiMingTxt"), "100");
    EXPECT_EQ(Text("PrizePanel/bk/TimeTxt"), "100");
    // The sum has to equal the two lines above it: 100 + 100 = 200.
    EXPECT_EQ(Text("PrizePanel/bk/SumTxt"), "200");
    EXPECT_TRUE(Shown("PrizePanel/bk/PrizePlatform/SpotLight3"));
    EXPECT_FALSE(Shown("PrizePanel/bk/PrizePlatform/SpotLight1"));
}

TEST_F(BattleResultsTest, ThePrizeIsPaidOnceDoubledByAVideoOrPlainOnLeaving) {
    const struct {
        bool doubled;
        int paid;
    } cases[] = {{false, 250}, {true, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doubled);
        // Set to zero for each case so that the final count is exactly what this race paid: 250
        // plain or 500 doubled. A second payment on either path would show as a higher number.
        G::coin = 0;
        WinInPlace(2);
        EXPECT_EQ(Text("PrizePanel/bk/SumTxt"), "250");
        if (c.doubled) {
            Press("PrizePanel/bk/DoubleBtn");
            Press("PrizePanel/bk/DoubleBtn");  // gone after the first; a second press changes nothing
        }
        Press("PrizePanel/bk/ReMatchBtn");
        EXPECT_EQ(G::coin, c.paid);
        EXPECT_TRUE(Shown("GameMatchPanel"));
    }
}

TEST_F(BattleResultsTest, ThePodiumIsDressedFromTheFinishOrder) {
    // Five different numbers, so a shown bike tells which rider it belongs to. White's 15 also
    // lies in the special range of 14 to 18, so the mark shows when white is first, while the
    // player's 5 in first place leaves it hidden.
    const int player = 5, blue = 2, purple = 3, yellow = 4, white = 15;
    const struct {
        std::vector<std::string> order;
        bool trial;
        std::array<int, 3> shown;  // bikes on places 1, 2, 3
    } cases[] = {
        {{"EnemyBlue", "EnemyPurple", "Player"}, false, {blue, purple, player}},
        // Only yellow in behind the winner: purple stands in on place 3.
        {{"Player", "EnemyYellow"}, false, {player, yellow, purple}},
        // Second behind white, nobody else in: blue follows white round the colours.
        {{"EnemyWhite", "Player"}, false, {white, player, blue}},
        // A trial bike is not dressed: the winner's podium keeps its set-up.
        {{"Player", "EnemyYellow", "EnemyWhite"}, true, {0, blue, purple}},
    };
    RideBattle();
    Frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order.size() * 10 + c.trial);
        G::choseBike = player;
        G::enemyBlueSkinIndex = blue;
        G::enemyPurpleSkinIndex = purple;
        G::enemyYellowSkinIndex = yellow;
        G::enemyWhiteSkinIndex = white;
        G::isTrySkin = c.trial;
        // One podium serves all the cases, so places 2 and 3 are set afresh below each time;
        // otherwise the trial case would see what the case before it left.
        game::PrizePlatformMsg& podium = Podium();
        // The set-up: blue second, purple third.
        podium.ChangeNumberTwo(game::EnemyColorType::EnemyBlue);
        podium.ChangeNumberThree(game::EnemyColorType::EnemyPurple);
        // Where a case expects 0 for first place, the podium must still show this bike afterwards.
        const int firstBefore = podium.ShownBike(1);
        FinishLine().finalRankList = c.order;
        podium.ChangeSkin();
        EXPECT_EQ(podium.ShownBike(1), c.shown[0] ? c.shown[0] : firstBefore);
        // In the trial case, dressing would put yellow's 4 and white's 15 on places 2 and 3;
        // blue's 2 and purple's 3 show that the set-up was kept.
        EXPECT_EQ(podium.ShownBike(2), c.shown[1]);
        EXPECT_EQ(podium.ShownBike(3), c.shown[2]);
        // A special rider (14..18) shows its mark.
        EXPECT_EQ(Screen("PrizePanel/bk/PrizePlatform/X_character1").activeSelf(), podium.ShownBike(1) >= 14);
    }
    G::isTrySkin = false;
}

using OpponentSkinsTest = support::EngineFixture;

TEST_F(OpponentSkinsTest, FourDifferentSkinsNeverThePlayersFromTheVariantsPool) {
    const struct {
        game::OpponentSkinDraw draw;
        int player;
    } cases[] = {{game::kMatchPanelDraw, 1},
                 {game::kMatchPanelDraw, 18},
                 {game::kMatchPanelDraw, 7},
                 {game::kGameMatchPanelDraw, 3},
                 {game::kGameMatchPanelDraw, 14}};
    engine::Random::InitState(7);
    for (const auto& c : cases) {
        for (int round = 0; round < 200; ++round) {
            const std::array<int, 4> skins = game::DrawOpponentSkins(c.draw, c.player);
            const std::set<int> distinct(skins.begin(), skins.end());
            ASSERT_EQ(distinct.size(), 4u) << "a skin drawn twice (player " << c.player << ")";
            for (int skin : skins) {
                ASSERT_NE(skin, c.player);
                ASSERT_GE(skin, 1);
                ASSERT_LE(skin, c.draw.poolSize);
            }
            // The draw also stores its result in the shared skin fields; the last of the four is
            // white's.
            ASSERT_EQ(G::enemyWhiteSkinIndex, skins[3]);
        }
    }
}

TEST_F(BattleResultsTest, TheMatchScreenRevealsFourRivalsAndStartsTheBattleAfterFiveSeconds) {
    RideLevel(3);
    G::choseBike = 6;
    Flow().ShowMatchPanel();
    Frame();
    ASSERT_TRUE(Shown("MatchPanel"));
    EXPECT_FALSE(Shown("MatchPanel/bk/EnemyFourGo"));
    Run(1.5f);
    // The fourth rival appears before the first, so after 1.5 s one is up and the other still
    // hidden, though its name is already filled in.
    EXPECT_TRUE(Shown("MatchPanel/bk/EnemyFourGo"));
    EXPECT_FALSE(Shown("MatchPanel/bk/EnemyOneGo"));
    EXPECT_EQ(Text("MatchPanel/bk/EnemyOneGo/NameTxt"), game::RandomNameManager::EnemyBlueName);
    for (int skin : {G::enemyBlueSkinIndex, G::enemyPurpleSkinIndex, G::enemyYellowSkinIndex, G::enemyWhiteSkinIndex})
        EXPECT_NE(skin, 6);
    EXPECT_FALSE(G::isBattle);
    // 1.5 s have passed, so this allows until 5.5 s for a start at five.
    ASSERT_TRUE(RunUntil([] { return G::isBattle; }, 4));
    Frame();
    Frame();
    EXPECT_NE(engine::GameObject::Find("EnemyWhite"), nullptr) << "the battle did not start";
}

using RandomNamesTest = support::EngineFixture;

TEST_F(RandomNamesTest, ADrawOfMinusOneKeepsTheLastRacesNames) {
    game::RandomNameManager names;
    engine::Random::InitState(3);
    bool kept = false;
    // Stops at the first -1, the case in question. The rounds before it check the ordinary draw,
    // where the index picks the name from the list.
    for (int round = 0; round < 500 && !kept; ++round) {
        const std::string before = game::RandomNameManager::EnemyPurpleName;
        names.ReSetName();
        if (game::RandomNameManager::randomNameIndex == -1) {
            kept = true;
            EXPECT_EQ(game::RandomNameManager::EnemyPurpleName, before);
        } else {
            EXPECT_EQ(game::RandomNameManager::EnemyPurpleName,
                      names.EnemyPurpleNames[static_cast<size_t>(game::RandomNameManager::randomNameIndex)]);
        }
    }
    EXPECT_TRUE(kept) << "no draw of -1 in 500";
}

}  // namespace
