/*
 * Builds a small chase level by hand, runs it for a while, renders one picture and counts pixels
 * of the expected colours in two regions of it. The steps depend on each other: the globals and
 * templates come before the level, the level before the rider, and the camera is set only after
 * the last frame so that the picture is framed on where the rider ended up. The same picture is
 * saved to disk and measured.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/art/LevelArt.h"
#include "game/art/WarnSignArt.h"
#include "game/level/LevelTemplates.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/TestSnowBallSpawn.h"
#include "game/track/hazards/WarnSighAni.h"
#include "game/vehicle/RiderUnitTemplates.h"
#include "tests/support/ScratchFolder.h"

using engine::GameObject;
using G = game::GlobalValuesManager;

namespace {

constexpr int kWidth = 960, kHeight = 540;

// Pixels of the picture's region (fractions of its size) close to the colour.
int CountNear(const engine::Image& image, float x0, float y0, float x1, float y1, engine::Color colour) {
    // The fractions are cut to whole pixels and the far edge is left out: 0 to 0.25 of a width of
    // 960 covers columns 0 to 239. The colour distance is the sum over the three channels, so 0.12
    // allows about 30 steps of 255 in total.
    int n = 0;
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y) {
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
            const engine::Color c = image.ColorAt(x, y);
            if (std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) < 0.12f) ++n;
        }
    }
    return n;
}

// A chase as the player sees it, from the real renderer: the orangutan close behind the rider by a
// river, and the warning sign slid in at the top left. The picture is kept for a look.
TEST(HazardSceneShotTest, AChaseShowsTheChaserAndTheWarningSign) {
    engine::Engine engine;
    // These members are static and outlive an engine, so they are set here rather than relied on
    // from an earlier test.
    G::starChaseLevel = G::currentLevel = 1;
    G::isCanSpawnSnowBall = true;
    game::RegisterRiderUnitTemplates();
    game::LevelObjectKinds kinds;
    game::RegisterGameObjectKinds(kinds);

    game::LevelData level;
    level.terrain = game::TerrainType::Ordinary;
    level.spawn = {0, 2};
    game::GroundChain ground;
    // The ground drops to -1.5 between x = 14 and x = 26, which makes the bed for the water placed
    // below.
    ground.points = {{-60, 0}, {14, 0}, {15, -1.5f}, {25, -1.5f}, {26, 0}, {120, 0}};
    level.ground = {ground};
    auto place = [&](const char* kind, engine::Vec3 at, nlohmann::json settings) {
        game::PlacedObject p;
        p.kind = kind;
        p.position = at;
        p.settings = std::move(settings);
        level.objects.push_back(p);
    };
    place("chaser", {-6, 0, 0}, {{"chaser", "orangutan"}, {"path", {{60, 0}}}, {"speed", 9}});
    place("water", {14.5f, -0.3f, 0}, {{"width", 11}, {"depth", 1.3f}});
    place("decoration", {-8, 0, 2}, {{"shape", "tree"}});

    engine.BeginConstruction();
    // The camera and the panel come first because BuildWarnSign takes both. The rider is added
    // after construction has ended, when the ground is already there.
    GameObject& camera = GameObject::Create("Main Camera");
    game::AttachRideArt(camera, true);
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("InputPanel", &canvas.transform());
    game::BuildWarnSign(panel.transform(), camera);
    GameObject& root = GameObject::Create("Level");
    game::BuildLevel(root, level, kinds);
    engine.EndConstruction();
    GameObject* rider = engine::Resources::Instantiate("BikeAndCharacter", {0, 1.02f, 0}, engine::Quat{});

    // 150 frames make 2.5 s, time for the sign to finish sliding in before the picture is taken.
    for (int i = 0; i < 150; ++i) engine.RunFrame(1 / 60.f);
    ASSERT_FALSE(G::isGameOver) << "the orangutan still only stands by";
    game::WarnSighAni* sign = game::FindWarnSign();
    ASSERT_TRUE(sign && sign->hasMove) << "the sign slid in";

    // Where the follow camera keeps the rider: a little above him, back towards the viewer.
    camera.transform().SetPosition(rider->transform().Find("Bike")->position() + engine::Vec3{0, 1.5f, -9});
    engine::OffscreenRenderer offscreen(kWidth, kHeight);
    engine::RenderSystem render(offscreen);
    render.Render();
    ASSERT_TRUE(offscreen.SavePng(support::ArtefactPath("hazard-chase.png")));

    const engine::Image& picture = offscreen.LastFrame();
    // The region is 240 by 270 pixels, so 200 matching ones are about 0.3% of it: enough to prove
    // the sign is there without fixing its exact shape.
    EXPECT_GT(CountNear(picture, 0, 0, 0.25f, 0.5f, engine::Color::Bytes(255, 204, 40)), 200)
        << "the sign's yellow, top left";
    EXPECT_GT(CountNear(picture, 0.2f, 0.3f, 0.6f, 0.9f, engine::Color::Bytes(206, 98, 36)), 200)
        << "the orangutan's fur by the rider";
}

}  // namespace
