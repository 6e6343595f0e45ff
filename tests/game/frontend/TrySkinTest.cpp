#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "game/frontend/TrySkinPanel.h"
#include "game/state/GlobalValuesManager.h"
#include "tests/game/flow/FlowRide.h"

using engine::Prefs;
using G = game::GlobalValuesManager;

namespace {

class TrySkinTest : public support::FlowRide {
protected:
    // Wins nothing: just presses next level with the trial offer due.
    void NextWithTrialDue(int level) {
        RideLevel(level);
        G::showTrySkinPanel = G::showTrySkinPanelTimes - 1;
        G::hasJiSuanFinishPanelResult = true;
        Flow().NextLevel();
        Frame();
    }
    bool RideOf(int level) {
        const std::string name = "level_" + std::string(level < 10 ? "00" : "0") + std::to_string(level) + "(Clone)";
        return engine::GameObject::Find(name) != nullptr;
    }
};

TEST_F(TrySkinTest, TheTrialRidesTheOfferedBikeOnTheNextLevel) {
    for (int bike : {2, 3}) Prefs::SetInt("UnlockBike" + std::to_string(bike), 1);
    G::isAllUnlockSkin = false;
    NextWithTrialDue(7);
    ASSERT_TRUE(Shown("TrySkinPanel"));
    auto& panel = *Screen("TrySkinPanel").GetComponent<game::TrySkinPanel>();
    EXPECT_EQ(panel.trySkinIndex, 4) << "the first locked bike";
    EXPECT_FALSE(engine::GameObject::Find("BikeAndCharacter(Clone)")
                     ->transform()
                     .Find("Character/Head")
                     ->gameObject()
                     .activeSelf())
        << "the rider's head is hidden behind the offer";
    Press("TrySkinPanel/bk/TryBtn");
    EXPECT_TRUE(G::isTrySkin);
    EXPECT_EQ(G::tryBikeId, 4);
    EXPECT_EQ(G::EffectiveBikeId(), 4);
    EXPECT_FALSE(Shown("TrySkinPanel/bk/CloseBtn"));
    Run(game::TrySkinPanel::kLeaveAfterVideoSeconds + 0.1f);
    EXPECT_TRUE(RideOf(8));
    EXPECT_EQ(G::showTrySkinPanel, 0);
    EXPECT_EQ(Prefs::GetInt("UnlockBike4"), 0) << "a trial stores nothing";
}

TEST_F(TrySkinTest, AFailedVideoKeepsTheOfferAndDecliningGoesOn) {
    G::isAllUnlockSkin = false;
    NextWithTrialDue(7);
    VideosFail();
    Press("TrySkinPanel/bk/TryBtn");
    Run(0.2f);
    EXPECT_FALSE(G::isTrySkin);
    EXPECT_TRUE(Shown("TrySkinPanel"));
    Press("TrySkinPanel/bk/CloseBtn");
    EXPECT_TRUE(RideOf(8));
    EXPECT_FALSE(G::isTrySkin);
    EXPECT_EQ(G::showTrySkinPanel, 0);
}

// Every bike owned by the time the offer opens: the next ride starts instead.
TEST_F(TrySkinTest, WithNothingLockedTheNextRideStarts) {
    for (int bike = 2; bike <= G::kBikeCount; ++bike) Prefs::SetInt("UnlockBike" + std::to_string(bike), 1);
    G::isAllUnlockSkin = false;  // not recomputed yet
    NextWithTrialDue(7);
    Frame();
    EXPECT_TRUE(RideOf(8));
}

}  // namespace
