/*
 * Plays the shop, the coin videos, a bike's trial and the prize wheel by pressing the front end's
 * own buttons, then checks the balance, the stored values and what is on screen. Balance and
 * choices live twice, as static fields of G and as keys in Prefs, so a purchase is checked in
 * both. Coins are set before the front end opens, and time is run on wherever a mask or a turning
 * wheel holds the result back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/BikeArt.h"
#include "game/frontend/BikeCatalogue.h"
#include "game/frontend/NewMainPanel.h"
#include "game/frontend/RewardPanel.h"
#include "game/frontend/ScrollRectSnapController.h"
#include "game/frontend/ShopPanel.h"
#include "game/frontend/TurntablePanel.h"
#include "game/state/GlobalValuesManager.h"
#include "services/core/QmCommon.h"
#include "tests/game/frontend/FrontEndFixture.h"

using engine::Prefs;
using G = game::GlobalValuesManager;

namespace {

class EconomyTest : public support::FrontEnd {
protected:
    // Writes the live balance and the stored one together, so the game finds the same amount
    // whichever it reads.
    void SetCoins(int coins) {
        G::coin = coins;
        Prefs::SetInt("Coin", coins);
    }
    // Loads the front end anew and goes in by the main menu's button, so the shop is set up as for
    // a player. The reference belongs to that scene and must not be kept past the next load.
    game::ShopPanel& OpenShop() {
        OpenFrontEnd();
        Press("NewMainPanel/ShopBtn");
        return *At("ShopPanel").GetComponent<game::ShopPanel>();
    }
    std::string Counter(std::string_view path) { return At(path).GetComponent<engine::ui::Text>()->text; }
    // Taps a bike's card (scrolled into view first, as the carousel would).
    void Tap(int bike) {
        // Cards are named from 1 but the carousel counts from 0: bike 5 is NewBikeGrid5 at index
        // 4. The frame after GoTo lets the card reach its place before Press works out where to
        // click.
        const std::string card = "ShopPanel/Scroll View/Content/NewBikeGrid" + std::to_string(bike);
        At(card).GetComponent<game::NewBikeGrid>()->shopPanel->cards->GoTo(bike - 1, true);
        Frame();
        Press(card);
    }
};

// Buying takes exactly the price, owns the bike and puts it in use; the next ride wears it.
TEST_F(EconomyTest, BuyingWithExactlyThePriceOwnsTheBikeAndTheNextRideShowsIt) {
    // The price comes from the catalogue, so the test holds for whatever bike 5 costs.
    const int price = game::BikeCatalogue::Price(5);
    SetCoins(price);
    OpenShop();
    Tap(5);
    EXPECT_TRUE(Shown("ShopPanel/BuyBtn"));
    Press("ShopPanel/BuyBtn");
    EXPECT_EQ(G::coin, 0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("Coin", -1), 0);
    EXPECT_EQ(Prefs::GetInt("UnlockBike5"), 1);
    EXPECT_EQ(Prefs::GetInt("ChoseBike"), 5);
    EXPECT_EQ(Counter("ShopPanel/CoinBar/CoinTxt"), "0");
    EXPECT_TRUE(Shown("ShopPanel/StartGameBtn")) << "an owned bike rides";
    EXPECT_FALSE(Shown("ShopPanel/BuyBtn"));
    EXPECT_TRUE(Shown("ShopPanel/Mask")) << "the unlock's celebration holds the input";
    // The mask would take the next click, so its whole time passes before the start button is
    // pressed.
    Run(game::ShopPanel::kUnlockMaskSeconds);

    Press("ShopPanel/StartGameBtn");
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("BikeAndCharacter(Clone)") != nullptr; }, 1));
    Run(0.5f);
    engine::Transform* art = engine::GameObject::Find("BikeAndCharacter(Clone)")->transform().Find("Bike/Art");
    ASSERT_NE(art, nullptr);
    auto* renderer = art->gameObject().GetComponent<engine::MeshRenderer>();
    renderer->PrepareForDraw();  // art is made when first drawn
    const auto& mesh = *renderer->mesh;
    // The paint is in the vertex colours. One vertex in bike 5's body colour is enough, as the
    // other parts may have colours of their own.
    bool painted = false;
    for (const auto& v : mesh.vertices) painted |= v.color == game::BikePalette(5).body;
    EXPECT_TRUE(painted) << "the ride's bike is not bike 5";
}

// Short of coins, nothing changes and the coin-video screen opens; its video pays once, at once.
TEST_F(EconomyTest, ShortOfCoinsOpensTheCoinVideoScreenWhichPays) {
    // One coin short is the closest balance that must still be refused.
    SetCoins(game::BikeCatalogue::Price(9) - 1);
    OpenShop();
    Tap(9);
    Press("ShopPanel/BuyBtn");
    EXPECT_EQ(G::coin, game::BikeCatalogue::Price(9) - 1);
    EXPECT_EQ(Prefs::GetInt("UnlockBike9"), 0);
    // The default of 1 lets the check pass both when nothing was ever stored and when bike 1 is
    // stored as the choice.
    EXPECT_EQ(Prefs::GetInt("ChoseBike", 1), 1);
    ASSERT_TRUE(Shown("RewardPanel"));

    Run(0.4f);
    Press("RewardPanel/bk/VideoBtn500");
    // The balance was the price less 1, and 500 more makes the price plus 499. It is read right
    // after the press, before any further time runs.
    EXPECT_EQ(G::coin, game::BikeCatalogue::Price(9) + 499);
    // A second, late payment would turn up in this time.
    Run(3);
    EXPECT_EQ(G::coin, game::BikeCatalogue::Price(9) + 499) << "paid once";
    EXPECT_EQ(Counter("ShopPanel/CoinBar/CoinTxt"), std::to_string(G::coin));
    Press("RewardPanel/bk/CloseBtn");
    Run(0.5f);
    EXPECT_FALSE(Shown("RewardPanel"));
}

// The videos are made to fail only once the shop is open, so the front end itself loads under the
// usual settings. The balance must stay at 100 and the failure message must appear.
TEST_F(EconomyTest, AFailedVideoChangesNothing) {
    SetCoins(100);
    OpenShop();
    VideosFail();
    Press("ShopPanel/CoinBar/CoinVideoBtn");
    Run(0.4f);
    Press("RewardPanel/bk/VideoBtn2000");
    Run(0.1f);
    EXPECT_EQ(G::coin, 100);
    EXPECT_TRUE(Shown("watchVideoFailMsg"));
}

// The shop's trial: a locked bike for the next ride, nothing stored.
TEST_F(EconomyTest, TryingALockedBikeRidesItOnceWithoutOwningIt) {
    // Tapping the locked card only notes its bike in tryBikeId. The trial button then raises
    // isTrySkin, and from there EffectiveBikeId gives 16 while the unlock key stays at 0.
    OpenShop();
    Tap(16);
    EXPECT_EQ(G::tryBikeId, 16);
    Press("ShopPanel/trySkinBtn");
    EXPECT_TRUE(G::isTrySkin);
    EXPECT_EQ(G::EffectiveBikeId(), 16);
    EXPECT_EQ(Prefs::GetInt("UnlockBike16"), 0);
    Tap(1);
    EXPECT_EQ(G::tryBikeId, 1) << "an owned bike clears the trial's bike";
}

// One turn of the wheel: the sector index it starts from, how many sectors it moves on, the index
// it must stop at and the coins that sector pays. With six sectors of 60 degrees the index wraps
// round: from 4 by 3 is 7, which is sector 1.
struct SpinCase {
    int from, sectors, stops, coins;
};

// Ten full turns and 0..3 sectors on; the sector under the pointer pays when the wheel stops.
TEST_F(EconomyTest, TheWheelPaysTheSectorItStopsOn) {
    OpenFrontEnd();
    Press("NewMainPanel/TurntableBtn");
    auto& wheel = *At("TurntablePanel").GetComponent<game::TurntablePanel>();
    for (const SpinCase& c : {SpinCase{4, 3, 1, 500}, SpinCase{1, 0, 1, 500}, SpinCase{0, 2, 2, 400}}) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " by " << c.sectors);
        // Setting the index by hand frees each case from where the last one stopped. The wheel's
        // angle is not reset, so the turn is measured from the angle read below.
        wheel.lastRewardIndex = c.from;
        const int before = G::coin;
        const float start = wheel.Root_Turntable->transform().localEulerAngles().z;
        wheel.Spin(c.sectors);
        EXPECT_TRUE(Shown("TurntablePanel/Mask")) << "input blocked while it turns";
        // The field z already holds the angle to end at, before any frame has turned the wheel.
        // For 3 sectors that is 3600 + 180 = 3780 degrees below the start.
        EXPECT_FLOAT_EQ(wheel.z - start, -3600.f - 60.f * static_cast<float>(c.sectors));
        Run(game::TurntablePanel::kRotateDelay + game::TurntablePanel::kTurnSeconds + 0.2f);
        EXPECT_EQ(wheel.lastRewardIndex, c.stops);
        // The balance grows from case to case, so only the difference is compared.
        EXPECT_EQ(G::coin, before + c.coins);
        EXPECT_FALSE(Shown("TurntablePanel/Mask"));
    }
    // Closing turns the wheel back, and the paid sector with it.
    Press("TurntablePanel/CloseBtn");
    EXPECT_EQ(wheel.lastRewardIndex, 0);
    EXPECT_TRUE(Shown("NewMainPanel"));
}

// Spins by the button, so the test does not choose the sector and can only ask for at least 100
// coins. The language is switched before the scene loads because the fixture's SetUp has set it to
// English.
TEST_F(EconomyTest, ASpinByVideoPaysAndTheCounterShowsIt) {
    G::isEnglish = false;
    OpenFrontEnd();
    Press("NewMainPanel/TurntableBtn");
    Press("TurntablePanel/SpinBtn");
    Run(7);
    EXPECT_GE(G::coin, 100);
    EXPECT_EQ(Counter("TurntablePanel/CoinBar/CoinTxt"), std::to_string(G::coin));
    EXPECT_FALSE(Shown("watchVideoSuccessMsg")) << "Chinese mode shows no pop-up after the spin";
}

}  // namespace
