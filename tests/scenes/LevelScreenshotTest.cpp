#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/controls/Autopilot.h"
#include "game/flow/UIManager.h"
#include "game/state/GlobalValuesManager.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScratchFolder.h"

namespace {

using G = game::GlobalValuesManager;

constexpr int kWidth = 1280, kHeight = 720;
using support::kFrame;
constexpr float kLongest = 60;  // s to reach the last spot

// Where along a level a picture is taken: when the bike gets to x (m), or, with `finish`, a moment
// after it has crossed the finish line.
struct Spot {
    const char* name;
    float x;
};
struct Shot {
    const char* terrain;
    int level;
    Spot spots[3];
};
constexpr float kAfterFinish = 0.2f;  // s

// Mean colour of the picture's lower third: the ground the level is made of.
engine::Color GroundColour(const engine::Image& image) {
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = image.height * 2 / 3; y < image.height; y += 4) {
        for (int x = 0; x < image.width; x += 4) {
            const engine::Color c = image.ColorAt(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    }
    return {r / n, g / n, b / n, 1};
}

// The shipped game rides one level of each land with the autopilot and the real renderer, and a
// picture is taken at its start, under a roof in mid-ride and just past the finish. The pictures
// stay in the test's scratch folder for a look; their grounds must tell the lands apart.
using LevelScreenshotTest = support::LaunchedGame;

TEST_F(LevelScreenshotTest, EachLandAtTheStartMidRideAndTheFinish) {
    const Shot shots[] = {{"ordinary", 6, {{"start", 7}, {"tunnel", 190}, {"finish", -1}}},
                          {"sand", 17, {{"start", 7}, {"tunnel", 222}, {"finish", -1}}},
                          {"snow", 22, {{"start", 7}, {"train", 248}, {"finish", -1}}}};
    engine::Color grounds[3];
    for (int i = 0; i < 3; ++i) {
        const Shot& shot = shots[i];
        SCOPED_TRACE(shot.terrain);
        G::isBattle = false;
        G::isFinish = false;
        Ride(shot.level);
        game::Autopilot::Attach();
        engine::GameObject* rider = engine::GameObject::Find("BikeAndCharacter(Clone)");
        ASSERT_TRUE(rider);
        engine::Transform* bike = rider->transform().Find("Bike");
        ASSERT_TRUE(bike);
        float t = 0;
        for (const Spot& spot : shot.spots) {
            SCOPED_TRACE(spot.name);
            const bool atFinish = spot.x < 0;
            // The flow controller takes the finish flag down in the frame it acts on it.
            auto won = [] {
                const game::UIManager* flow = game::UIManager::Current();
                return G::isFinish || (flow && flow->hasShowWinAni);
            };
            auto there = [&] { return atFinish ? won() : bike->position().x >= spot.x; };
            for (; t < kLongest && !there() && !G::isGameOver; t += kFrame) engine.RunFrame(kFrame);
            ASSERT_TRUE(there()) << "the autopilot did not get there";
            for (float after = 0; atFinish && after < kAfterFinish; after += kFrame) engine.RunFrame(kFrame);

            engine::OffscreenRenderer offscreen(kWidth, kHeight);
            engine::RenderSystem render(offscreen);
            render.Render();
            ASSERT_TRUE(offscreen.SavePng(
                support::ArtefactPath("level-" + std::string(shot.terrain) + "-" + spot.name + ".png")));
            if (&spot == &shot.spots[0]) grounds[i] = GroundColour(offscreen.LastFrame());
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const float apart = std::fabs(grounds[i].r - grounds[j].r) + std::fabs(grounds[i].g - grounds[j].g) +
                                std::fabs(grounds[i].b - grounds[j].b);
            EXPECT_GT(apart, 0.1f) << shots[i].terrain << " and " << shots[j].terrain << " look alike";
        }
    }
}

}  // namespace
