/*
 * Drives the shop through its own buttons and checks which cards show a bike model and how a
 * purchase animates one. Both tests open the shop from the main panel, jump the snap controller to
 * a card and run a frame before they read the models, so that the panel has seen the new
 * selection.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "game/frontend/BikeCatalogue.h"
#include "game/frontend/ScrollRectSnapController.h"
#include "game/frontend/ShopPanel.h"
#include "game/frontend/ShopSceneBikeAni.h"
#include "game/state/GlobalValuesManager.h"
#include "tests/game/frontend/FrontEndFixture.h"

using G = game::GlobalValuesManager;

namespace {

// With bike 10 selected, bikes 5 to 15 draw; with bike 1, only 1 to 6, as there is nothing to the
// left.
constexpr int kDrawnEachSide = 5;

class ShopDisplaysTest : public support::FrontEnd {
protected:
    game::ShopPanel& OpenShop() {
        OpenFrontEnd();
        Press("NewMainPanel/ShopBtn");
        return *At("ShopPanel").GetComponent<game::ShopPanel>();
    }
    engine::GameObject& Model(int bike) {
        return At("ShopPanel/Scroll View/Content/NewBikeGrid" + std::to_string(bike) + "/Bike");
    }
};

// Only the selected card's bike and its neighbours' are drawn, on both sides, at the ends too.
TEST_F(ShopDisplaysTest, OnlyTheSelectedCardAndItsNeighboursDrawTheirBikes) {
    game::ShopPanel& shop = OpenShop();
    for (const int selected : {1, 10, G::kBikeCount}) {
        SCOPED_TRACE(selected);
        // Cards count from 0 and bikes from 1, so bike 10 is card 9.
        shop.cards->GoTo(selected - 1, true);
        Frame();
        for (int bike = 1; bike <= G::kBikeCount; ++bike)
            EXPECT_EQ(Model(bike).activeSelf(), std::abs(bike - selected) <= kDrawnEachSide) << "bike " << bike;
    }
}

// A bike bought pops once, for the animation's length, and rests at its size after.
TEST_F(ShopDisplaysTest, ABoughtBikePopsOnceForItsAnimationAndComesToRest) {
    // Exactly the price of bike 4, in the live value and the stored one alike, so that the two
    // agree when the shop opens.
    G::coin = game::BikeCatalogue::Price(4);
    engine::Prefs::SetInt("Coin", G::coin);
    game::ShopPanel& shop = OpenShop();
    shop.cards->GoTo(3, true);
    Frame();
    Press("ShopPanel/Scroll View/Content/NewBikeGrid4");
    auto* animator = Model(4).GetComponent<engine::Animator>();
    ASSERT_FALSE(animator->enabled()) << "it waits for a purchase";
    Press("ShopPanel/BuyBtn");
    ASSERT_EQ(G::choseBike, 4);
    EXPECT_TRUE(animator->enabled());
    Run(game::ShopSceneBikeAni::kAniSeconds / 2);
    EXPECT_GT(Model(4).transform().localScale().x, 1.2f) << "no pop in the middle of the animation";
    // The extra tenth of a second carries the run past the end of the animation, not just up to
    // it.
    Run(game::ShopSceneBikeAni::kAniSeconds / 2 + 0.1f);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(Model(4).transform().localScale().x, 1);
    EXPECT_FALSE(Model(5).GetComponent<engine::Animator>()->enabled()) << "another bike's model moved";
}

}  // namespace
