#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/BikeArt.h"
#include "game/controls/Autopilot.h"
#include "game/frontend/FrontEndLayout.h"
#include "game/frontend/NewMainPanel.h"
#include "game/frontend/SpinWheelManager.h"
#include "game/state/GameSettings.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/VirtualDisplay.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using G = game::GlobalValuesManager;

constexpr int kStartCoins = 1000;

// The game in a real window on a virtual display, from the loading screen on, pressed with the
// mouse where a player would press; every screen is kept as a picture (paths printed).
class FrontEndWindowTest : public ::testing::Test {
protected:
    template <typename Condition>
    static bool StepUntil(app::WindowRide& ride, Condition condition, float seconds) {
        const auto end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (Clock::now() < end) {
            if (!ride.Step()) return false;
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static void StepFor(app::WindowRide& ride, float seconds) {
        StepUntil(
            ride, [] { return false; }, seconds);
    }
    static engine::GameObject* Find(const std::string& path) {
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // A left click where the object is drawn, as the window system reports it (from the top-left).
    static void Click(app::WindowRide& ride, const std::string& path) {
        engine::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        const engine::Vec2 at = o->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(at.x);
            event.button.y = static_cast<int>(static_cast<float>(engine::Screen::height()) - at.y);
            SDL_PushEvent(&event);
            StepFor(ride, 0.1f);
        }
    }
    static void Key(app::WindowRide& ride, SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            SDL_PushEvent(&event);
            StepFor(ride, 0.1f);
        }
    }
    void Shot(app::WindowRide& ride, const std::string& name, const std::string& language) {
        const fs::path file = support::ArtefactPath(name + "-" + language + ".png");
        ASSERT_TRUE(ride.SaveFrame(file)) << file;
        ASSERT_TRUE(engine::LoadPng(file)) << file;
    }
    static std::string Coins(const std::string& page) {
        engine::GameObject* text = Find(page + "/CoinBar/CoinTxt");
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
        if (!Shown("ChallengeMsg")) return;
        Click(ride, "ChallengeMsg/bk/CloseBtn");
        StepFor(ride, 0.2f);
    }
    // From the pause screen to the main menu.
    void Home(app::WindowRide& ride) {
        Key(ride, SDLK_ESCAPE);
        ASSERT_TRUE(StepUntil(
            ride, [] { return Shown("StopPanel/bk/HomeBtn"); }, 3));
        StepFor(ride, 0.5f);
        Click(ride, "StopPanel/bk/HomeBtn");
        ASSERT_TRUE(StepUntil(
            ride, [] { return game::NewMainPanel::Find() != nullptr; }, 3));
        StepFor(ride, 0.3f);
    }

    support::ScratchFolder profile_{"frontend", support::ScratchFolder::Afterwards::Keep};
};

TEST_F(FrontEndWindowTest, APlayerClicksThroughTheFrontEndAndItsChoicesLast) {
    if (!support::VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    support::VirtualDisplay display;
    ASSERT_TRUE(display.ready()) << "Xvfb did not start on " << display.name();
    support::ScopedEnv onDisplay("DISPLAY", display.name().c_str());
    support::ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler systemLibraries;
#endif
    ASSERT_TRUE(app::OpenDisplay());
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
        StepFor(ride, 0.3f);
        Shot(ride, "loading", language);
        ASSERT_TRUE(StepUntil(
            ride, [] { return game::NewMainPanel::Find() != nullptr; }, 3));
        StepFor(ride, 0.5f);
        Shot(ride, "main", language);
        if (!english) {
            // What the first session chose is still there.
            EXPECT_FALSE(G::soundOn);
            EXPECT_EQ(G::choseBike, 2);
            bool invited = false;
            for (auto [button, screen] :
                 {std::pair{"LevelBtn", "levels"}, std::pair{"ShopBtn", "shop"}, std::pair{"TurntableBtn", "wheel"}}) {
                Click(ride, std::string("NewMainPanel/") + button);
                StepFor(ride, 0.6f);
                Shot(ride, screen, language);
                Key(ride, SDLK_ESCAPE);  // back to the main menu
                EXPECT_TRUE(StepUntil(
                    ride, [] { return Shown("NewMainPanel"); }, 1))
                    << screen;
                // Every second opening of the menu invites to a battle.
                if (Shown("ChallengeMsg") && !invited) {
                    Shot(ride, "invitation", language);
                    invited = true;
                }
                Decline(ride);
            }
            EXPECT_TRUE(invited);
            Click(ride, "NewMainPanel/SetBtn");
            StepFor(ride, 0.8f);
            Shot(ride, "settings", language);
            ride.Finish();
            continue;
        }
        EXPECT_EQ(Coins("NewMainPanel"), std::to_string(kStartCoins));

        // Level select, level 3, ridden by the autopilot to the finish.
        Click(ride, "NewMainPanel/LevelBtn");
        StepFor(ride, 0.5f);
        Shot(ride, "levels", language);
        Click(ride, "NewSelectPanel/Scroll View/Content/Page1/Scene1/LevelList/LevelGrid2");
        ASSERT_TRUE(StepUntil(
            ride, [] { return engine::GameObject::Find("BikeAndCharacter(Clone)") != nullptr; }, 3));
        EXPECT_EQ(G::currentLevel, 3);
        game::Autopilot::Attach();
        ASSERT_TRUE(StepUntil(
            ride, [] { return Shown("FinishPanel") && G::hasJiSuanFinishPanelResult; }, 60));
        StepFor(ride, 2.5f);
        const int afterWin = G::coin;
        EXPECT_GT(afterWin, kStartCoins);
        // The trial offer is due with this next level: looked at, then declined.
        G::showTrySkinPanel = G::showTrySkinPanelTimes - 1;
        G::isAllUnlockSkin = false;
        Click(ride, "FinishPanel/bk/NextBtn");
        ASSERT_TRUE(StepUntil(
            ride, [] { return Shown("TrySkinPanel"); }, 3));
        StepFor(ride, 0.6f);
        Shot(ride, "trial", language);
        Click(ride, "TrySkinPanel/bk/CloseBtn");
        ASSERT_TRUE(StepUntil(
            ride, [] { return G::currentLevel == 4 && Shown("InputPanel"); }, 5));
        StepFor(ride, 0.5f);
        Home(ride);
        EXPECT_EQ(Coins("NewMainPanel"), std::to_string(afterWin)) << "the main menu shows the new coins";
        // The second opening of the menu, past level 1: the battle invitation, declined.
        ASSERT_TRUE(Shown("ChallengeMsg"));
        Shot(ride, "invitation", language);
        Decline(ride);
        EXPECT_FALSE(Shown("ChallengeMsg"));

        // The shop: buy bike 2; the next ride shows it.
        Click(ride, "NewMainPanel/ShopBtn");
        StepFor(ride, 0.5f);
        Shot(ride, "shop", language);
        // Once the first ads' delay is over the shop's banner lies across the bike cards: closed, as a
        // player would (a slow run gets there).
        if (Shown("NativeBanner(Clone)/BtnClose")) {
            Click(ride, "NativeBanner(Clone)/BtnClose");
            StepFor(ride, 0.2f);
        }
        Click(ride, "ShopPanel/Scroll View/Content/NewBikeGrid2");
        ASSERT_TRUE(StepUntil(
            ride, [] { return Shown("ShopPanel/BuyBtn"); }, 5))
            << "bike 2 is not on display";
        StepFor(ride, 0.6f);
        Click(ride, "ShopPanel/BuyBtn");
        ASSERT_TRUE(StepUntil(
            ride, [] { return G::choseBike == 2; }, 5))
            << "bike 2 was not bought";
        EXPECT_EQ(G::coin, afterWin - 600);
        ASSERT_TRUE(StepUntil(
            ride, [] { return !Shown("ShopPanel/Mask"); }, 5));
        Shot(ride, "shop-bought", language);
        Click(ride, "ShopPanel/StartGameBtn");
        ASSERT_TRUE(StepUntil(
            ride, [] { return RiderWears(2); }, 10))
            << "the ride is not on bike 2";
        StepFor(ride, 0.5f);
        Shot(ride, "ride-bike2", language);
        Home(ride);
        Decline(ride);

        // The wheel: one spin pays a sector.
        Click(ride, "NewMainPanel/TurntableBtn");
        StepFor(ride, 0.4f);
        const int beforeSpin = G::coin;
        Click(ride, "TurntablePanel/SpinBtn");
        StepFor(ride, 1.5f);
        Shot(ride, "wheel-turning", language);
        ASSERT_TRUE(StepUntil(
            ride, [&] { return G::coin > beforeSpin; }, 15));
        EXPECT_TRUE(StepUntil(
            ride, [] { return Coins("TurntablePanel") == std::to_string(G::coin); }, 10))
            << "the counter after the coins flew in";
        Shot(ride, "wheel", language);
        Click(ride, "TurntablePanel/CloseBtn");
        StepFor(ride, 0.2f);
        Decline(ride);

        // The weighted prize wheel's template, put over the menu as a layout would, spun once.
        engine::GameObject* prizes = engine::Resources::Instantiate(game::frontend_layout::kPrizeWheelTemplate,
                                                                    Find("NewMainPanel")->transform().parent());
        ASSERT_NE(prizes, nullptr);
        StepFor(ride, 0.2f);
        Shot(ride, "prize-wheel", language);
        Click(ride, prizes->name() + "/SpinBtn");
        StepFor(ride, game::SpinWheelManager::kSpinSeconds + 0.3f);
        EXPECT_EQ(prizes->GetComponent<game::SpinWheelManager>()->dailySpinCount, 1);
        Shot(ride, "prize-wheel-spun", language);
        engine::GameObject::Destroy(prizes);
        StepFor(ride, 0.1f);

        // The coin videos, then a settings switch.
        Click(ride, "NewMainPanel/CoinBar/CoinVideoBtn");
        StepFor(ride, 0.5f);
        Shot(ride, "coin-video", language);
        Click(ride, "RewardPanel/bk/CloseBtn");
        StepFor(ride, 0.6f);
        Click(ride, "NewMainPanel/SetBtn");
        StepFor(ride, 0.8f);
        Shot(ride, "settings", language);
        Click(ride, "NewMainPanel/SetAnchor/SetContent/SoundBtn");
        EXPECT_FALSE(G::soundOn);
        ride.Finish();
    }
    app::CloseDisplay();
}

}  // namespace
