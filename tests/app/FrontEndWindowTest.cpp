#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/art/BikeArt.h"
#include "game/controls/Autopilot.h"
#include "game/frontend/FrontEndLayout.h"
#include "game/frontend/NewMainPanel.h"
#include "game/frontend/SpinWheelManager.h"
#include "game/state/GameSettings.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"
#include "services/core/QmCommon.h"
#include "tests/support/GameDisplay.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowSteps.h"

namespace {

namespace fs = std::filesystem;
using G = game::GlobalValuesManager;

constexpr int kStartCoins = 1000;

// The game in a real window on a virtual display, from the loading screen on, pressed with the
// mouse where a player would press; every screen is kept as a picture (paths printed).
class FrontEndWindowTest : public ::testing::Test {
protected:
    void Shot(app::WindowRide& ride, const std::string& name, const std::string& language) {
        const fs::path file = support::ArtefactPath(name + "-" + language + ".png");
        ASSERT_TRUE(ride.SaveFrame(file)) << file;
        ASSERT_TRUE(engine::LoadPng(file)) << file;
    }
    static std::string Coins(const std::string& page) {
        engine::GameObject* text = support::OnCanvas(page + "/CoinBar/CoinTxt");
        return text ? text->GetComponent<engine::ui::Text>()->text : "";
    }
    static bool RiderWears(int bike) {
        engine::GameObject* unit = engine::GameObject::Find("BikeAndCharacter(Clone)");
        engine::Transform* art = unit ? unit->transform().Find("Bike/Art") : nullptr;
        if (!art) return false;
        auto* renderer = art->gameObject().GetComponent<engine::MeshRenderer>();
        if (!renderer->mesh) return false;  // not drawn yet
        for (const auto& v : renderer->mesh->vertices) {
            if (v.color == game::BikePalette(bike).body) return true;
        }
        return false;
    }
    // Every second opening of the main menu past level 1 invites to a battle: declined.
    void Decline(app::WindowRide& ride) {
        if (!support::ShownOnCanvas("ChallengeMsg")) return;
        support::ClickOnCanvas(ride, "ChallengeMsg/bk/CloseBtn");
        support::StepGameFor(ride, 0.2f);
    }
    // From the pause screen to the main menu.
    void Home(app::WindowRide& ride) {
        support::PressKey(ride, SDLK_ESCAPE);
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return support::ShownOnCanvas("StopPanel/bk/HomeBtn"); }, 3));
        support::StepGameFor(ride, 0.5f);
        support::ClickOnCanvas(ride, "StopPanel/bk/HomeBtn");
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return game::NewMainPanel::Find() != nullptr; }, 3));
        support::StepGameFor(ride, 0.3f);
    }

    support::ScratchFolder profile_{"frontend", support::ScratchFolder::Afterwards::Keep};
};

TEST_F(FrontEndWindowTest, APlayerClicksThroughTheFrontEndAndItsChoicesLast) {
    if (!support::GameDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    support::GameDisplay display;
    ASSERT_TRUE(display.problem().empty()) << display.problem();
    // Ads come 30 s after launch, over whatever is on screen: a slow run would meet them where a fast
    // one does not. This walk is about the game's own screens (rewarded videos pay at once).
    struct AdsOff {
        AdsOff() { services::QmCommon::openAd = false; }
        ~AdsOff() { services::QmCommon::openAd = true; }
    } adsOff;
    for (const bool english : {true, false}) {
        const std::string language = english ? "en" : "zh";
        SCOPED_TRACE(language);
        auto store = engine::KeyValueStore::Open(profile_ / "progress.db");
        if (english) {
            store->SetInt("Coin", kStartCoins);
            store->SetInt("UnlockLevel", 3);
            store->SetInt("FirstTimePlayLevelOne", 0);
            store->SetInt("firstTimePlayLevelTwo", 1);
        }
        engine::Engine engine;
        engine.SetStore(store.get());
        game::GameSettings::Current().isEnglish = english;
        support::InstallGameContent();
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);
        app::Options options;
        options.mute = true;
        options.screenshot = profile_ / "last.png";  // the window keeps its frames
        app::WindowRide ride(engine, options);

        // The loading screen, then the main menu with the balance.
        support::StepGameFor(ride, 0.3f);
        Shot(ride, "loading", language);
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return game::NewMainPanel::Find() != nullptr; }, 3));
        support::StepGameFor(ride, 0.5f);
        Shot(ride, "main", language);
        if (!english) {
            // What the first session chose is still there.
            EXPECT_FALSE(G::soundOn);
            EXPECT_EQ(G::choseBike, 2);
            bool invited = false;
            for (auto [button, screen] :
                 {std::pair{"LevelBtn", "levels"}, std::pair{"ShopBtn", "shop"}, std::pair{"TurntableBtn", "wheel"}}) {
                support::ClickOnCanvas(ride, std::string("NewMainPanel/") + button);
                support::StepGameFor(ride, 0.6f);
                Shot(ride, screen, language);
                support::PressKey(ride, SDLK_ESCAPE);  // back to the main menu
                EXPECT_TRUE(support::StepGameUntil(
                    ride, [] { return support::ShownOnCanvas("NewMainPanel"); }, 1))
                    << screen;
                // Every second opening of the menu invites to a battle.
                if (support::ShownOnCanvas("ChallengeMsg") && !invited) {
                    Shot(ride, "invitation", language);
                    invited = true;
                }
                Decline(ride);
            }
            EXPECT_TRUE(invited);
            support::ClickOnCanvas(ride, "NewMainPanel/SetBtn");
            support::StepGameFor(ride, 0.8f);
            Shot(ride, "settings", language);
            ride.Finish();
            continue;
        }
        EXPECT_EQ(Coins("NewMainPanel"), std::to_string(kStartCoins));

        // Level select, level 3, ridden by the autopilot to the finish.
        support::ClickOnCanvas(ride, "NewMainPanel/LevelBtn");
        support::StepGameFor(ride, 0.5f);
        Shot(ride, "levels", language);
        support::ClickOnCanvas(ride, "NewSelectPanel/Scroll View/Content/Page1/Scene1/LevelList/LevelGrid2");
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return engine::GameObject::Find("BikeAndCharacter(Clone)") != nullptr; }, 3));
        EXPECT_EQ(G::currentLevel, 3);
        game::Autopilot::Attach();
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return support::ShownOnCanvas("FinishPanel") && G::hasJiSuanFinishPanelResult; }, 60));
        support::StepGameFor(ride, 2.5f);
        const int afterWin = G::coin;
        EXPECT_GT(afterWin, kStartCoins);
        // The trial offer is due with this next level: looked at, then declined.
        G::showTrySkinPanel = G::showTrySkinPanelTimes - 1;
        G::isAllUnlockSkin = false;
        support::ClickOnCanvas(ride, "FinishPanel/bk/NextBtn");
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return support::ShownOnCanvas("TrySkinPanel"); }, 3));
        support::StepGameFor(ride, 0.6f);
        Shot(ride, "trial", language);
        support::ClickOnCanvas(ride, "TrySkinPanel/bk/CloseBtn");
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return G::currentLevel == 4 && support::ShownOnCanvas("InputPanel"); }, 5));
        support::StepGameFor(ride, 0.5f);
        Home(ride);
        EXPECT_EQ(Coins("NewMainPanel"), std::to_string(afterWin)) << "the main menu shows the new coins";
        // The second opening of the menu, past level 1: the battle invitation, declined.
        ASSERT_TRUE(support::ShownOnCanvas("ChallengeMsg"));
        Shot(ride, "invitation", language);
        Decline(ride);
        EXPECT_FALSE(support::ShownOnCanvas("ChallengeMsg"));

        // The shop: buy bike 2; the next ride shows it.
        support::ClickOnCanvas(ride, "NewMainPanel/ShopBtn");
        support::StepGameFor(ride, 0.5f);
        Shot(ride, "shop", language);
        // Past the first ad time the shop's banner is up: the bikes stay in reach above it.
        support::ClickOnCanvas(ride, "ShopPanel/Scroll View/Content/NewBikeGrid2");
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return support::ShownOnCanvas("ShopPanel/BuyBtn"); }, 5))
            << "bike 2 is not on display";
        support::StepGameFor(ride, 0.6f);
        support::ClickOnCanvas(ride, "ShopPanel/BuyBtn");
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return G::choseBike == 2; }, 5))
            << "bike 2 was not bought";
        EXPECT_EQ(G::coin, afterWin - 600);
        support::StepGameFor(ride, 0.5f);  // its card pops
        Shot(ride, "shop-unlocking", language);
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return !support::ShownOnCanvas("ShopPanel/Mask"); }, 5));
        Shot(ride, "shop-bought", language);
        support::ClickOnCanvas(ride, "ShopPanel/StartGameBtn");
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return RiderWears(2); }, 10))
            << "the ride is not on bike 2";
        support::StepGameFor(ride, 0.5f);
        Shot(ride, "ride-bike2", language);
        Home(ride);
        Decline(ride);

        // The wheel: one spin pays a sector.
        support::ClickOnCanvas(ride, "NewMainPanel/TurntableBtn");
        support::StepGameFor(ride, 0.4f);
        const int beforeSpin = G::coin;
        support::ClickOnCanvas(ride, "TurntablePanel/SpinBtn");
        support::StepGameFor(ride, 1.5f);
        Shot(ride, "wheel-turning", language);
        ASSERT_TRUE(support::StepGameUntil(
            ride, [&] { return G::coin > beforeSpin; }, 15));
        EXPECT_TRUE(support::StepGameUntil(
            ride, [] { return Coins("TurntablePanel") == std::to_string(G::coin); }, 10))
            << "the counter after the coins flew in";
        Shot(ride, "wheel", language);
        support::ClickOnCanvas(ride, "TurntablePanel/CloseBtn");
        support::StepGameFor(ride, 0.2f);
        Decline(ride);

        // The weighted prize wheel's template, put over the menu as a layout would, spun once.
        engine::GameObject* prizes = engine::Resources::Instantiate(
            game::frontend_layout::kPrizeWheelTemplate, support::OnCanvas("NewMainPanel")->transform().parent());
        ASSERT_NE(prizes, nullptr);
        support::StepGameFor(ride, 0.2f);
        Shot(ride, "prize-wheel", language);
        support::ClickOnCanvas(ride, prizes->name() + "/SpinBtn");
        support::StepGameFor(ride, game::SpinWheelManager::kSpinSeconds + 0.3f);
        EXPECT_EQ(prizes->GetComponent<game::SpinWheelManager>()->dailySpinCount, 1);
        Shot(ride, "prize-wheel-spun", language);
        engine::GameObject::Destroy(prizes);
        support::StepGameFor(ride, 0.1f);

        // The coin videos, then a settings switch.
        support::ClickOnCanvas(ride, "NewMainPanel/CoinBar/CoinVideoBtn");
        support::StepGameFor(ride, 0.5f);
        Shot(ride, "coin-video", language);
        support::ClickOnCanvas(ride, "RewardPanel/bk/CloseBtn");
        support::StepGameFor(ride, 0.6f);
        support::ClickOnCanvas(ride, "NewMainPanel/SetBtn");
        support::StepGameFor(ride, 0.8f);
        Shot(ride, "settings", language);
        support::ClickOnCanvas(ride, "NewMainPanel/SetAnchor/SetContent/SoundBtn");
        EXPECT_FALSE(G::soundOn);
        ride.Finish();
    }
}

}  // namespace
