/*
 * Plays battles in a real window on a virtual display and judges them by saved pictures and by how
 * far the bike gets. InBattleWindow builds a throwaway profile, store, engine and window and runs
 * a test's steps in them; Cross brings a race to its result by sending riders over the finish
 * line, and Count measures how much of a colour a region shows. The first test takes its pictures
 * while the window lives and inspects them after it has closed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/storage/KeyValueStore.h"
#include "game/battle/EnemyColorType.h"
#include "game/battle/FailPanel.h"
#include "game/frontend/ScreenParts.h"
#include "game/state/GameSettings.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/Finish.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "scenes/Scenes.h"
#include "tests/support/GameDisplay.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowSteps.h"

namespace {

namespace fs = std::filesystem;

// Pixels near a colour within a box given in shares of the picture (0..1 from the top-left).
int Count(const engine::Image& image, engine::Color colour, float left, float top, float right, float bottom) {
    int n = 0;
    // Every second pixel of every second row is sampled, so the result is about a quarter of the
    // matching pixels, and the thresholds in the tests are numbers of samples.
    for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); y += 2) {
        for (int x = static_cast<int>(left * image.width); x < static_cast<int>(right * image.width); x += 2) {
            const engine::Color c = image.ColorAt(x, y);
            // The three channel differences are added up: 0.04 off on each gives 0.12 and counts,
            // 0.06 off on each gives 0.18 and does not.
            n += std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) < 0.15f;
        }
    }
    return n;
}

// The finish line touched by these riders' bike frames, in this order.
void Cross(std::initializer_list<std::string_view> riders) {
    engine::GameObject* line = engine::GameObject::Find(game::Finish::kObjectName);
    ASSERT_NE(line, nullptr);
    for (std::string_view root : riders) {
        // Each named rider must already be in the scene, as the lookup is used directly. The
        // collider is the one on the bike, not one on the rider's root object.
        auto* unit = engine::GameObject::Find(root)->GetComponent<game::BikeAndCharacter>();
        line->GetComponent<game::Finish>()->OnTriggerEnter2D(
            *unit->Bike->gameObject().GetComponent<engine::Collider2D>());
    }
}

// Opens a window on a fresh game with battle track options.battle and runs body in it.
template <typename Body>
void InBattleWindow(app::Options options, Body body) {
    {
        // The order of declaration matters: locals are destroyed in reverse, so the window goes
        // before the engine, the engine before the store it was given, and the folder holding the
        // database last.
        support::ScratchFolder profile("battle");
        auto store = engine::KeyValueStore::Open(profile / "progress.db");
        engine::Engine engine;
        engine.SetStore(store.get());
        game::GameSettings::Current().isEnglish = true;
        support::InstallGameContent();
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);
        options.mute = true;
        options.screenshot = profile / "last.png";  // the window keeps its frames
        app::WindowRide ride(engine, options);
        // An ASSERT that fails in body returns from body alone, so Finish still runs.
        body(ride);
        ride.Finish();
    }
}

float PlayerBikeX() {
    engine::GameObject* root = engine::GameObject::Find("BikeAndCharacter");
    auto* unit = root ? root->GetComponent<game::BikeAndCharacter>() : nullptr;
    // NaN stands for a bike that is not there yet. It also fails the distance check if the bike is
    // gone by the end, since comparing NaN with > is false.
    return unit && unit->Bike ? unit->Bike->transform().position().x : NAN;
}

TEST(BattleWindowTest, TheCountdownTheRaceTheResultsAndTheIntroOnScreen) {
    // A machine without the virtual display skips the test; one that has it but cannot start it
    // fails.
    if (!support::GameDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    support::GameDisplay display;
    ASSERT_TRUE(display.problem().empty()) << display.problem();
    std::map<std::string, engine::Image> shots;
    app::Options options;
    options.battle = 0;
    InBattleWindow(options, [&](app::WindowRide& ride) {
        // Saves the frame, reads it back and keeps it under its name. If that fails only this
        // lambda returns, and shots.at below throws for the absent picture.
        auto shot = [&](const std::string& name) {
            const fs::path file = support::ArtefactPath(name + ".png");
            ASSERT_TRUE(ride.SaveFrame(file)) << file;
            std::optional<engine::Image> image = engine::LoadPng(file);
            ASSERT_TRUE(image) << file;
            shots[name] = std::move(*image);
        };

        support::StepGameFor(ride, 1.5f);
        shot("battle-countdown");
        // This makes 1.5 + 5.5 = 7 s since the first step, by when the countdown must be gone: the
        // check below allows no gold sample at all in the middle.
        support::StepGameFor(ride, 5.5f);
        shot("battle-race");
        // Three opponents in before the player: the lost battle with his place.
        Cross({"EnemyBlue", "EnemyPurple", "EnemyYellow", "BikeAndCharacter"});
        EXPECT_TRUE(support::StepGameUntil(
            ride, [] { return support::ShownOnCanvas("FailPanel"); }, 60));
        support::StepGameFor(ride, 1.2f);
        shot("battle-lost");
        // The re-match's intro, the rivals revealed.
        if (auto* lost = engine::FindObjectOfType<game::FailPanel>()) lost->ReMatch();
        support::StepGameFor(ride, 3.6f);
        shot("battle-match");
        // The re-match itself, won: the prize and its podium.
        EXPECT_TRUE(support::StepGameUntil(
            ride, [] { return engine::GameObject::Find("EnemyWhite") != nullptr; }, 60));
        support::StepGameFor(ride, 4.5f);
        // The wait above has made sure that EnemyWhite can be found. Second place is enough for
        // the prize panel, where fourth brought the fail panel.
        Cross({"EnemyWhite", "BikeAndCharacter"});
        EXPECT_TRUE(support::StepGameUntil(
            ride, [] { return support::ShownOnCanvas("PrizePanel"); }, 60));
        support::StepGameFor(ride, 3.0f);
        shot("battle-prize");
    });

    namespace s = game::screens;
    // The count in big gold figures in the middle.
    EXPECT_GT(Count(shots.at("battle-countdown"), s::kGoldText, 0.4f, 0.25f, 0.6f, 0.65f), 300);
    // The rank board top right with the player's line (green badge), the progress bar's markers.
    const engine::Image& race = shots.at("battle-race");
    EXPECT_GT(Count(race, engine::Color::Bytes(0, 255, 0), 0.8f, 0.12f, 0.95f, 0.5f), 20) << "no player's badge";
    EXPECT_GT(Count(race, engine::Color::Bytes(255, 60, 60), 0.3f, 0.0f, 0.7f, 0.25f), 10) << "no player's marker";
    EXPECT_EQ(Count(race, s::kGoldText, 0.4f, 0.3f, 0.6f, 0.6f), 0) << "the countdown is still up";
    EXPECT_GT(Count(shots.at("battle-lost"), s::kFailAccent, 0.3f, 0.05f, 0.7f, 0.3f), 400) << "the title ribbon";
    EXPECT_GT(Count(shots.at("battle-match"), s::kGoldText, 0.4f, 0.4f, 0.6f, 0.6f), 50) << "the VS";
    const engine::Image& prize = shots.at("battle-prize");
    EXPECT_GT(Count(prize, s::kWinAccent, 0.3f, 0.0f, 0.7f, 0.2f), 400) << "the title ribbon";
    EXPECT_GT(Count(prize, s::kGoldText, 0.2f, 0.4f, 0.45f, 0.9f), 400) << "the podium's first step";
}

// The autopilot joins the battle's own scene, which loads only after the window's first frame.
TEST(BattleWindowTest, TheAutopilotRidesThePlayersBike) {
    if (!support::GameDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    support::GameDisplay display;
    ASSERT_TRUE(display.problem().empty()) << display.problem();
    app::Options options;
    options.battle = 0;
    options.autopilot = true;
    InBattleWindow(options, [](app::WindowRide& ride) {
        ASSERT_TRUE(support::StepGameUntil(
            ride, [] { return !std::isnan(PlayerBikeX()); }, 60));
        const float start = PlayerBikeX();
        support::StepGameFor(ride, 7);
        EXPECT_GT(PlayerBikeX() - start, 20) << "the player's bike stood at the start";
    });
}

}  // namespace
