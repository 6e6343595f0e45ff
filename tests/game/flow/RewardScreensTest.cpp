#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/art/ScreenArt.h"
#include "game/frontend/FinishPanel.h"
#include "game/frontend/RewardBands.h"
#include "game/state/GlobalValuesManager.h"
#include "services/core/QmCommon.h"
#include "tests/game/flow/FlowRide.h"

namespace {

using engine::Prefs;
using game::FinishPanel;
using G = game::GlobalValuesManager;

class RewardScreensTest : public support::FlowRide {
protected:
    FinishPanel& Finish() { return *Screen("FinishPanel").GetComponent<FinishPanel>(); }
    // Wins the loaded ride with that much time left and waits for the screen after the win.
    void Win(float secondsLeft) {
        G::remainTime = secondsLeft;
        G::isFinish = true;
        Run(3.2f);
    }
    std::string Text(const char* path) { return Screen(path).GetComponent<engine::ui::Text>()->text; }
    float Fill() { return Screen("FinishPanel/bk/RewardBike/SkinLight").GetComponent<game::ScreenArt>()->fillAmount; }
};

// Stars from the time left, the boundaries included, and coins by the stars; the level's best
// stars kept (only ever raised) and the next level opened by a win of the highest one.
TEST_F(RewardScreensTest, StarsAndCoinsByTheTimeLeft) {
    struct Case {
        float left;
        int stars;
        int coins;
    };
    const std::vector<Case> cases = {{15.0f, 3, 300}, {14.99f, 2, 250}, {10.0f, 2, 250}, {9.99f, 1, 200}};
    for (const Case& c : cases) {
        EXPECT_EQ(FinishPanel::StarsFor(c.left), c.stars) << c.left;
        EXPECT_EQ(FinishPanel::CoinsFor(c.stars), c.coins) << c.left;
    }
    RideLevel(3);
    G::unlockLevel = 3;
    const int coins = G::coin;
    Win(12);
    EXPECT_EQ(Prefs::GetInt("StarLevel3"), 2);
    EXPECT_EQ(G::unlockLevel, 4);
    EXPECT_EQ(Prefs::GetInt("UnlockLevel"), 4);
    EXPECT_EQ(G::coin, coins + 250) << "credited with the award";
    EXPECT_EQ(Prefs::GetInt("Coin"), coins + 250);
    Run(4);
    EXPECT_EQ(Text("FinishPanel/bk/SumTxt"), "250") << "counted up on the screen";

    for (auto [left, best] : {std::pair{5.0f, 2}, std::pair{20.0f, 3}}) {
        RideLevel(3);
        Win(left);
        EXPECT_EQ(Prefs::GetInt("StarLevel3"), best) << left;
    }
    EXPECT_EQ(G::unlockLevel, 4) << "winning an opened level again opens nothing";
}

// Double coins: a watched video credits the sum once more (twice in all), says how much, and the
// button goes; a failed video changes nothing; the sum is never paid again by a second showing.
TEST_F(RewardScreensTest, CoinsAreDoubledOnlyByAWatchedVideoAndOnce) {
    RideLevel(3);
    VideosFail();
    const int before = G::coin;
    Win(20);
    Run(0.7f);
    Press("FinishPanel/bk/DoubleBtn");
    EXPECT_EQ(G::coin, before + 300) << "the failed video added nothing";
    EXPECT_FALSE(Finish().isReward);
    EXPECT_TRUE(Shown("FinishPanel/bk/DoubleBtn"));
    EXPECT_EQ(PopUpText("WatchVideoFailMsg"), "No video right now. Try again later!");

    services::QmCommon::openAd = false;  // the next video pays
    Press("FinishPanel/bk/DoubleBtn");
    EXPECT_EQ(G::coin, before + 600);
    EXPECT_EQ(Prefs::GetInt("Coin"), before + 600);
    EXPECT_EQ(PopUpText("WatchVideoSuccessMsg"), "Gain 600 Coins!") << "the amount credited";
    EXPECT_FALSE(Shown("FinishPanel/bk/DoubleBtn"));
    Finish().DoubleCoin();
    Finish().Show();  // as after the reward-bike screen
    Run(1);
    EXPECT_EQ(G::coin, before + 600) << "one win pays once, doubled once";
}

// The way to the band's bike: the picture fills by a fifth a level and shows what is left; at the
// band's end, with the bike owned, or past the bands it has nothing left to offer.
TEST_F(RewardScreensTest, TheBandsBikeFillsUpLevelByLevel) {
    struct Case {
        int level;
        int ownedBike;  // 0: none
        float fillFrom, fillTo;
        const char* left;  // the count at the end, or "" when it is hidden
    };
    const std::vector<Case> cases = {
        {1, 0, 0.0f, 0.2f, "80% TO GO"}, {4, 0, 0.6f, 0.8f, "20% TO GO"}, {26, 7, 1, 1, ""}, {87, 0, 0, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.ownedBike) Prefs::SetInt("UnlockBike" + std::to_string(c.ownedBike), 1);
        RideLevel(c.level);
        G::remainTime = 20;
        G::isFinish = true;
        Run(3.0f + 0.05f);
        if (c.level > game::RewardBands::kLastBandLevel) {
            EXPECT_FALSE(Shown("FinishPanel/bk/RewardBike/SkinLight"));
            EXPECT_FALSE(Shown("FinishPanel/bk/RewardBike/VideoBtn"));
            continue;
        }
        EXPECT_NEAR(Fill(), c.fillFrom, 0.02f);
        Run(2);
        EXPECT_NEAR(Fill(), c.fillTo, 0.02f);
        const bool offered = *c.left != '\0';
        EXPECT_EQ(Shown("FinishPanel/bk/RewardBike/VideoBtn"), offered);
        if (offered) {
            EXPECT_EQ(Text("FinishPanel/bk/RewardBike/TextNumber"), c.left);
        }
    }
}

// The fifth level of a band with its bike not owned: the reward-bike screen gives the bike away
// and chooses it, and 3 s later hands over to the level-complete screen with the picture full.
// Won again, the level-complete screen comes at once.
TEST_F(RewardScreensTest, TheBandsLastLevelGivesItsBikeOnce) {
    RideLevel(5);
    Win(20);
    EXPECT_TRUE(Shown("LevelRewardPanel"));
    EXPECT_FALSE(Shown("FinishPanel"));
    EXPECT_EQ(Prefs::GetInt("UnlockBike14"), 1);
    EXPECT_EQ(G::choseBike, 14);
    EXPECT_EQ(Prefs::GetInt("ChoseBike"), 14);
    Run(3.1f);
    EXPECT_FALSE(Shown("LevelRewardPanel"));
    EXPECT_TRUE(Shown("FinishPanel"));
    EXPECT_NEAR(Fill(), 1, 1e-6f);
    EXPECT_FALSE(Shown("FinishPanel/bk/RewardBike/VideoBtn"));

    RideLevel(5);
    Win(20);
    EXPECT_FALSE(Shown("LevelRewardPanel"));
    EXPECT_TRUE(Shown("FinishPanel"));
}

// The acquire video on the level-complete screen of level 81: the band's last bike is given
// away through the reward-bike screen.
TEST_F(RewardScreensTest, TheAcquireVideoGivesTheBandsBike) {
    RideLevel(81);
    Win(20);
    Run(0.7f);
    Press("FinishPanel/bk/RewardBike/VideoBtn");
    EXPECT_TRUE(Shown("LevelRewardPanel"));
    EXPECT_EQ(Prefs::GetInt("UnlockBike2"), 1);
    EXPECT_EQ(G::choseBike, 2);
}

}  // namespace
