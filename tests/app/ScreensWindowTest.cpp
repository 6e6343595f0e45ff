#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/storage/KeyValueStore.h"
#include "game/controls/InputPanel.h"
#include "game/flow/RevivePanel.h"
#include "game/frontend/ScreenParts.h"
#include "game/state/GameSettings.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/HeadCollisonEven.h"
#include "game/vehicle/RiderLookup.h"
#include "scenes/Scenes.h"
#include "tests/support/GameDisplay.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowSteps.h"

namespace {

namespace fs = std::filesystem;
using G = game::GlobalValuesManager;

float Distance(engine::Color a, engine::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Pixels of a colour within a box given in shares of the picture (0..1 from the top-left).
int Count(const engine::Image& image, engine::Color colour, float left, float top, float right, float bottom) {
    int n = 0;
    for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); y += 2) {
        for (int x = static_cast<int>(left * image.width); x < static_cast<int>(right * image.width); x += 2) {
            n += Distance(image.ColorAt(x, y), colour) < 0.08f;
        }
    }
    return n;
}

// How much two pictures differ within a box (mean colour distance).
float Difference(const engine::Image& a, const engine::Image& b, float left, float top, float right, float bottom) {
    float sum = 0;
    int n = 0;
    for (int y = static_cast<int>(top * a.height); y < static_cast<int>(bottom * a.height); y += 2) {
        for (int x = static_cast<int>(left * a.width); x < static_cast<int>(right * a.width); x += 2, ++n) {
            sum += Distance(a.ColorAt(x, y), b.ColorAt(x, y));
        }
    }
    return n ? sum / static_cast<float>(n) : 0;
}

// The game in a real window on a virtual display, one language a session, taken through the
// screens a player meets; every screen is saved as a picture (paths printed) and looked at.
class ScreensWindowTest : public ::testing::Test {
protected:
    using Shots = std::map<std::string, engine::Image>;

    static void Shot(app::WindowRide& ride, Shots& shots, const std::string& name, const std::string& language) {
        const fs::path file = support::ArtefactPath(name + "-" + language + ".png");
        ASSERT_TRUE(ride.SaveFrame(file)) << file;
        std::optional<engine::Image> image = engine::LoadPng(file);
        ASSERT_TRUE(image) << file;
        shots[name] = std::move(*image);
    }

    // Every screen of one session, in the language given.
    Shots Session(bool english) {
        Shots shots;
        const std::string language = english ? "en" : "zh";
        support::ScratchFolder profile(language);
        auto store = engine::KeyValueStore::Open(profile / "progress.db");
        engine::Engine engine;
        engine.SetStore(store.get());
        game::GameSettings::Current().isEnglish = english;
        support::InstallGameContent();
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);
        app::Options options;
        options.level = 1;
        options.levelGiven = true;
        options.mute = true;
        options.screenshot = profile / "last.png";  // the window keeps its frames
        app::WindowRide ride(engine, options);
        auto inputPanel = [] {
            engine::GameObject* panel = engine::GameObject::Find("InputPanel");
            return panel ? panel->GetComponent<game::InputPanel>() : nullptr;
        };

        // A new player's first ride: the throttle lesson, then D rides on.
        support::StepGameFor(ride, 1.8f);
        Shot(ride, shots, "tutorial-level1", language);
        support::PushKey(SDLK_d, true);
        support::StepGameFor(ride, 1.0f);
        support::PushKey(SDLK_d, false);
        // Esc pauses.
        support::PressKey(ride, SDLK_ESCAPE);
        support::StepGameFor(ride, 0.6f);
        Shot(ride, shots, "pause", language);
        support::PressKey(ride, SDLK_ESCAPE);
        support::StepGameFor(ride, 0.5f);
        // The clock runs out.
        if (game::InputPanel* panel = inputPanel()) panel->totalTime = 0.05f;
        EXPECT_TRUE(support::StepGameUntil(
            ride, [&] { return support::ShownOnCanvas("TimeOverPanel"); }, 3));
        support::StepGameFor(ride, 1.0f);
        Shot(ride, shots, "time-out", language);
        // R rides the level again at once; a crash leads to the revive offer, then the loss.
        support::PressKey(ride, SDLK_r);
        support::StepGameFor(ride, 1.0f);
        if (game::HeadCollisonEven* head = game::riders::PlayerHeadCrash()) head->PlayerDie(true);
        EXPECT_TRUE(support::StepGameUntil(
            ride, [&] { return support::ShownOnCanvas("RevivePanel"); }, 8));
        support::StepGameFor(ride, 0.8f);
        Shot(ride, shots, "revive-offer", language);
        if (auto* revive = engine::FindObjectOfType<game::RevivePanel>()) revive->Close();
        support::StepGameFor(ride, 1.2f);
        Shot(ride, shots, "loss", language);
        // And a win, with its stars counted.
        support::PressKey(ride, SDLK_r);
        support::StepGameFor(ride, 1.0f);
        G::remainTime = 20;
        G::isFinish = true;
        EXPECT_TRUE(support::StepGameUntil(
            ride, [&] { return support::ShownOnCanvas("FinishPanel"); }, 6));
        // Past the count and the coins' flight to the counter: the screen as the player reads it.
        support::StepGameFor(ride, 5.5f);
        Shot(ride, shots, "finish", language);
        // The rate-us card, on entering the level the remote switch names.
        G::isShowRatePanel = G::currentLevel;
        support::PressKey(ride, SDLK_r);
        EXPECT_TRUE(support::StepGameUntil(
            ride, [&] { return support::ShownOnCanvas("RatePanel/bk"); }, 3));
        support::StepGameFor(ride, 1.2f);
        Shot(ride, shots, "rate", language);
        ride.Finish();
        return shots;
    }
};

TEST_F(ScreensWindowTest, EveryScreenInBothLanguages) {
    if (!support::GameDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    support::GameDisplay display;
    ASSERT_TRUE(display.problem().empty()) << display.problem();
    const Shots english = Session(true);
    const Shots chinese = Session(false);

    namespace s = game::screens;
    struct Look {
        const char* screen;
        engine::Color accent;  // the title ribbon's
    };
    for (const Look& look :
         {Look{"pause", s::kPauseAccent}, Look{"time-out", s::kTimeAccent}, Look{"revive-offer", s::kFailAccent},
          Look{"loss", s::kFailAccent}, Look{"finish", s::kWinAccent}, Look{"rate", s::kWinAccent}}) {
        SCOPED_TRACE(look.screen);
        for (const Shots* shots : {&english, &chinese}) {
            ASSERT_TRUE(shots->count(look.screen));
            EXPECT_GT(Count(shots->at(look.screen), look.accent, 0.3f, 0.05f, 0.7f, 0.3f), 400)
                << "the title ribbon across the top";
        }
        EXPECT_GT(Difference(english.at(look.screen), chinese.at(look.screen), 0.35f, 0.1f, 0.65f, 0.25f), 0.01f)
            << "the title reads differently in the two languages";
    }
    // The finish screen's stars: three of them, gold, for a win with 20 s left.
    EXPECT_GT(Count(english.at("finish"), engine::Color::Bytes(255, 200, 46), 0.15f, 0.2f, 0.5f, 0.45f), 600);
    // The lesson: the screen dimmed but the throttle's hole, bottom right.
    const engine::Image& lesson = english.at("tutorial-level1");
    const engine::Color hole = lesson.ColorAt(lesson.width * 9 / 10, lesson.height * 8 / 10);
    const engine::Color dimmed = lesson.ColorAt(lesson.width / 10, lesson.height / 2);
    EXPECT_GT(hole.r + hole.g + hole.b, dimmed.r + dimmed.g + dimmed.b) << "the throttle shows through";
}

}  // namespace
