/*
 * Rides a level, moves on with a trial offer due and follows what the player can do with it:
 * accept, fail the video, decline, drag the carousel or own every bike already. The tests share
 * one helper that brings the offer up, then press the panel's buttons or feed pointer input and
 * check the trial globals, the store and which level is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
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
        // One short of the threshold, so that the coming NextLevel is the one that makes the offer
        // due.
        G::showTrySkinPanel = G::showTrySkinPanelTimes - 1;
        G::hasJiSuanFinishPanelResult = true;
        Flow().NextLevel();
        Frame();
    }
    // Level objects are named with three digits, so 8 is looked up as level_008(Clone) and 12 as
    // level_012(Clone). The padding covers levels 1 to 99.
    bool RideOf(int level) {
        const std::string name = "level_" + std::string(level < 10 ? "00" : "0") + std::to_string(level) + "(Clone)";
        return engine::GameObject::Find(name) != nullptr;
    }
};

TEST_F(TrySkinTest, TheTrialRidesTheOfferedBikeOnTheNextLevel) {
    // With 2 and 3 owned, the first locked bike is 4, which tells a search for a locked bike from
    // a fixed first choice.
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
    // The panel stays up for a while after the video, so the next level is looked for only once
    // that time has passed.
    Run(game::TrySkinPanel::kLeaveAfterVideoSeconds + 0.1f);
    EXPECT_TRUE(RideOf(8));
    EXPECT_EQ(G::showTrySkinPanel, 0);
    EXPECT_EQ(Prefs::GetInt("UnlockBike4"), 0) << "a trial stores nothing";
}

TEST_F(TrySkinTest, AFailedVideoKeepsTheOfferAndDecliningGoesOn) {
    G::isAllUnlockSkin = false;
    NextWithTrialDue(7);
    // Set after the ride and before the press, so that it is the offer's own video that fails.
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

// The offered bike sits in the middle of its carousel at full size; a drag pulls it aside and,
// let go, it glides back.
TEST_F(TrySkinTest, TheCarouselHoldsTheOfferInTheMiddleAndGlidesBackAfterADrag) {
    G::isAllUnlockSkin = false;
    NextWithTrialDue(7);
    Run(0.5f);
    const auto* view = Screen("TrySkinPanel/bk/TryScrollView").GetComponent<engine::ui::RectTransform>();
    engine::GameObject& page = Screen("TrySkinPanel/bk/TryScrollView/Content/Page0");
    const auto* box = page.GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 middle = view->ScreenCenter();
    // Measured afresh on each call, as the page moves while the middle of the view stays as read
    // once above. Negative means left of the middle.
    auto offset = [&] { return box->ScreenCenter().x - middle.x; };
    EXPECT_NEAR(offset(), 0, 1);
    EXPECT_NEAR(box->ScreenCenter().y, middle.y, 1);

    engine::InputState& input = engine.input();
    constexpr int kPointer = engine::InputState::kMousePointerId;
    input.OnPointerDown(kPointer, middle);
    Frame();
    // Ten moves of 30, one each frame, take the pointer 300 to the left in steps the carousel can
    // follow. The page must end more than 150 off, half of the pointer's way.
    for (int step = 1; step <= 10; ++step) {
        input.OnPointerMove(kPointer, middle - engine::Vec2{30.f * static_cast<float>(step), 0});
        Frame();
    }
    EXPECT_LT(offset(), -150) << "the drag pulls the page";
    // Released where the last move ended, so that letting go adds no jump of its own.
    input.OnPointerUp(kPointer, middle - engine::Vec2{300, 0});
    Frame();
    EXPECT_FLOAT_EQ(page.transform().localScale().x, 1) << "its only page keeps full size off its place";
    Run(4);  // the fling slows first, then the page glides back
    EXPECT_NEAR(offset(), 0, 1) << "back in the middle";
    EXPECT_TRUE(Shown("TrySkinPanel/bk/TryScrollView/Content/Page0/TryBike"));
}

// Every bike owned by the time the offer opens: the next ride starts instead.
TEST_F(TrySkinTest, WithNothingLockedTheNextRideStarts) {
    for (int bike = 2; bike <= G::kBikeCount; ++bike) Prefs::SetInt("UnlockBike" + std::to_string(bike), 1);
    // Left false though every bike is owned, so the offer is still due and the locked bikes have
    // to be looked up when it opens.
    G::isAllUnlockSkin = false;  // not recomputed yet
    NextWithTrialDue(7);
    Frame();
    EXPECT_TRUE(RideOf(8));
}

}  // namespace
