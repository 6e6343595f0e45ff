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
#include "game/state/GlobalValuesManager.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScratchFolder.h"

namespace {

using G = game::GlobalValuesManager;

constexpr int kWidth = 1280, kHeight = 720;
using support::kFrame;
constexpr float kLongest = 40;  // s to reach the spot

struct Shot {
    const char* name;
    int level;
    float x;  // m: the picture is taken when the bike gets here
};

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

// The shipped game rides three levels, one per terrain kind, with the autopilot and the real
// renderer: the opening chase with its ball and shield, a loop in the desert, a bridge in the snow.
// The pictures stay in the test's scratch folder for a look; their grounds must tell the terrains
// apart.
using LevelScreenshotTest = support::LaunchedGame;

TEST_F(LevelScreenshotTest, ThreeTerrainsFromTheRealRenderer) {
    const Shot shots[] = {{"ordinary-chase", 3, 7}, {"sand-loop", 17, 263}, {"snow-bridge", 29, 44}};
    engine::Color grounds[3];
    for (int i = 0; i < 3; ++i) {
        const Shot& shot = shots[i];
        SCOPED_TRACE(shot.name);
        G::isBattle = false;
        G::isFinish = false;
        Ride(shot.level);
        game::Autopilot::Attach();
        engine::GameObject* rider = engine::GameObject::Find("BikeAndCharacter(Clone)");
        ASSERT_TRUE(rider);
        engine::Transform* bike = rider->transform().Find("Bike");
        ASSERT_TRUE(bike);
        for (float t = 0; t < kLongest && bike->position().x < shot.x && !G::isGameOver; t += kFrame)
            engine.RunFrame(kFrame);
        ASSERT_GE(bike->position().x, shot.x) << "the autopilot did not get there";

        engine::OffscreenRenderer offscreen(kWidth, kHeight);
        engine::RenderSystem render(offscreen);
        render.Render();
        ASSERT_TRUE(offscreen.SavePng(support::ArtefactPath("level-" + std::string(shot.name) + ".png")));
        grounds[i] = GroundColour(offscreen.LastFrame());
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const float apart = std::fabs(grounds[i].r - grounds[j].r) + std::fabs(grounds[i].g - grounds[j].g) +
                                std::fabs(grounds[i].b - grounds[j].b);
            EXPECT_GT(apart, 0.1f) << shots[i].name << " and " << shots[j].name << " look alike";
        }
    }
}

}  // namespace
