/*
 * Presses a ride's nitro button and checks what NitroOffer does to the bike, the stored
 * FreeSpeedUp mark, the shared G values and the badges. SetUp builds the button and the ground,
 * and each test spawns a bike before it presses. Without the mark a press boosts for free and
 * stores it; with the mark a press asks for a video. That request fails in this fixture, so the
 * paid boost is tested by calling the success handler directly.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Layers.h"
#include "game/controls/NitroOffer.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeTemplate.h"
#include "tests/support/RiderOnGround.h"

using engine::GameObject;
using engine::Prefs;
using game::Bike;
using game::NitroOffer;
using G = game::GlobalValuesManager;

namespace {

// The ride's nitro button with its mask and badges, and a rider's bike on flat ground.
class NitroOfferTest : public support::EngineFixture {
protected:
    void SetUp() override {
        GameObject& button = Child(Child(GameObject::Create("Canvas"), "InputPanel"), "No2Btn");
        button.AddComponent<engine::ui::Button>();
        offer = &button.AddComponent<NitroOffer>();
        mask = &Child(button, "Mask").AddComponent<engine::ui::Image>();
        offer->maskImg = mask;
        offer->adImg = adImg = &Child(button, "ADImg");
        // The ad badge starts hidden and the other one shown, so the swap on the first press can
        // be seen.
        adImg->SetActive(false);
        offer->oneImg = oneImg = &Child(button, "OneImg");
        support::PrepareRiderGround();
    }

    static GameObject& Child(GameObject& parent, const char* name) {
        return GameObject::Create(name, &parent.transform());
    }
    Bike& Spawn(const char* unitName = "BikeAndCharacter(Clone)", int layer = game::kPlayerLayer) {
        Bike& bike = support::SpawnBike(unitName, 0, support::kRideHeight, layer);
        Run(0.2f);
        return bike;
    }
    NitroOffer* offer = nullptr;
    engine::ui::Image* mask = nullptr;
    GameObject* adImg = nullptr;
    GameObject* oneImg = nullptr;
};

TEST_F(NitroOfferTest, TheFirstPressIsAFreeBoost) {
    G::isEnglish = true;
    Bike& bike = Spawn();
    // The fixture connects nothing to onClick, so this press works only if the offer has hooked
    // itself to the button.
    offer->gameObject().GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(Prefs::GetInt("FreeSpeedUp", 0), 1);
    EXPECT_EQ(G::rewardStr, "Gain One Nitrous Oxide Boost!");
    EXPECT_FALSE(G::stopCountTime) << "the clock runs again";
    EXPECT_TRUE(bike.IsNitroActive());
    EXPECT_EQ(mask->fillAmount(), 1) << "the cool-down starts";
    EXPECT_TRUE(adImg->activeSelf());
    EXPECT_FALSE(oneImg->activeSelf());
}

TEST_F(NitroOfferTest, LaterPressesNeedAVideoAndWithoutOneGrantNothing) {
    Prefs::SetInt("FreeSpeedUp", 1);
    Bike& bike = Spawn();
    engine::LogCapture log;
    offer->WatchVideoToGetNitrogenSpeedUp();
    EXPECT_FALSE(bike.IsNitroActive() || G::isSpeedUpForce);
    EXPECT_FALSE(G::stopCountTime) << "a failed video resumes the clock";
    EXPECT_TRUE(log.Contains("激励视频播放失败"));
    EXPECT_TRUE(oneImg->activeSelf());
}

TEST_F(NitroOfferTest, AWatchedVideoGrantsTheBoost) {
    G::isEnglish = false;
    Prefs::SetInt("FreeSpeedUp", 1);
    Bike& bike = Spawn();
    // The handler is called with no request before it, so the clock is stopped by hand; if it were
    // running already, the check below would prove nothing.
    G::stopCountTime = true;
    engine::LogCapture log;
    offer->OnNitroVideoSuccess();
    EXPECT_TRUE(bike.IsNitroActive() && G::isSpeedUpForce);
    EXPECT_EQ(G::rewardStr, "获得一次氮气加速！") << "in the game's language";
    EXPECT_FALSE(G::stopCountTime || offer->IsVideoPending());
    EXPECT_TRUE(log.Contains("激励视频播放成功"));
}

TEST_F(NitroOfferTest, PressesWhileABoostRunsAreIgnored) {
    Bike& bike = Spawn();
    // No mark is stored yet, so this is the free press. It stores the mark, so the second press
    // would go to a video if it were not ignored.
    offer->WatchVideoToGetNitrogenSpeedUp();
    Run(1);
    engine::LogCapture log;
    offer->WatchVideoToGetNitrogenSpeedUp();
    EXPECT_FALSE(log.Contains("激励视频播放失败")) << "no video asked for";
    EXPECT_FALSE(G::stopCountTime);
    // That makes 1 + 2.1 = 3.1 seconds since the first press. A boost restarted by the second
    // press would last until second 4 and still be active here.
    Run(2.1f);
    EXPECT_FALSE(bike.IsNitroActive()) << "the boost still ends three seconds after the first press";
}

// A set-up in which a press must have no effect: `unit` and `layer` make the bike the player's or
// an opponent's, and `gameOver` goes into G after the spawn.
struct IgnoredCase {
    std::string name;
    const char* unit;
    int layer;
    bool gameOver;
};

// gtest finds this through the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }

class NitroOfferIgnoredTest : public NitroOfferTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(NitroOfferIgnoredTest, ThePressDoesNothing) {
    Bike& bike = Spawn(GetParam().unit, GetParam().layer);
    G::isGameOver = GetParam().gameOver;
    offer->WatchVideoToGetNitrogenSpeedUp();
    // The missing key shows that the ignored press did not use up the free boost.
    EXPECT_FALSE(Prefs::HasKey("FreeSpeedUp"));
    EXPECT_FALSE(bike.IsNitroActive() || G::stopCountTime);
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, NitroOfferIgnoredTest,
                         ::testing::Values(IgnoredCase{"OnlyAnOpponentRides", "EnemyBlue", game::kEnemyLayer, false},
                                           IgnoredCase{"AfterTheCrash", "BikeAndCharacter(Clone)", game::kPlayerLayer,
                                                       true}),
                         [](const ::testing::TestParamInfo<IgnoredCase>& tc) { return tc.param.name; });

}  // namespace
