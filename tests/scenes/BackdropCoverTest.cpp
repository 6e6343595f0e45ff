#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/art/SkyArt.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelInfo.h"
#include "tests/support/LaunchedGame.h"

namespace {

using G = game::GlobalValuesManager;
using game::SkyArt;

// The widest window the backdrops are made for, small.
constexpr int kWidth = 336, kHeight = 140;

engine::Image Render(engine::RenderSystem& render, engine::OffscreenRenderer& offscreen) {
    render.Render();
    return offscreen.LastFrame();
}

// Pixels of the picture's lowest part (well below the camera's line of sight, where the world must
// be whatever the heights of the far skylines) that show the bare sky.
int SkyBelowTheHorizon(const engine::Image& world, const engine::Image& sky) {
    int n = 0;
    for (int y = world.height * 7 / 10; y < world.height; ++y) {
        for (int x = 0; x < world.width; ++x) {
            const bool same = std::memcmp(world.Pixel(x, y), sky.Pixel(x, y), 4) == 0;
            n += same;
        }
    }
    return n;
}

// From either end of a level of each land (under a sky of that land), the ride camera at its farthest back while it follows
// and turns round at a crossing, and at the fly-over's depth: below the horizon only the level and
// its backdrop show, never the empty sky past their ends.
using BackdropCoverTest = support::LaunchedGame;

TEST_F(BackdropCoverTest, NothingOutsideTheLevelShowsFromTheWidestViews) {
    engine::OffscreenRenderer offscreen(kWidth, kHeight, 1);
    engine::RenderSystem render(offscreen);

    for (int level : {3, 17, 29}) {
        SCOPED_TRACE("level " + std::to_string(level));
        G::isBattle = false;
        G::isFinish = false;
        Ride(level);
        engine.RunFrame(1 / 60.f);
        const auto* info = engine::FindObjectOfType<game::LevelInfo>();
        ASSERT_TRUE(info && info->data);
        // The sky is one of the four of the level's land.
        const std::string skyName = engine::Engine::Current().activeScene()->skybox();
        const char* land = info->data->terrain == game::TerrainType::Sand   ? "SkyBox/Sand/SkyBox"
                           : info->data->terrain == game::TerrainType::Snow ? "SkyBox/Snow/SkyBox"
                                                                            : "SkyBox/SkyBox";
        EXPECT_EQ(skyName.rfind(land, 0), 0u) << skyName;
        auto* lens = engine::FindObjectOfType<engine::Camera>();
        ASSERT_TRUE(lens);
        engine::Transform& camera = lens->transform();
        const std::vector<engine::Vec2>& ground = info->data->ground.front().points;

        struct View {
            float z, turn;
        };
        for (float x : {ground.front().x, ground.back().x}) {
            for (View view : {View{SkyArt::kFollowFarthestZ, SkyArt::kMostTurn},
                              View{SkyArt::kFollowFarthestZ, -SkyArt::kMostTurn}, View{SkyArt::kFlyOverZ, 0}}) {
                SCOPED_TRACE("x " + std::to_string(x) + " z " + std::to_string(view.z) + " turned " +
                             std::to_string(view.turn));
                camera.SetPosition({x, game::SurfaceHeightAt(*info->data, x) + 6, view.z});
                camera.SetRotation(engine::Quat::Euler(0, view.turn, 0));
                const engine::Image world = Render(render, offscreen);
                std::vector<engine::Drawable*> drawn;
                engine::Drawable::CollectEnabled(drawn);
                for (engine::Drawable* d : drawn) d->SetEnabled(false);
                const engine::Image sky = Render(render, offscreen);
                for (engine::Drawable* d : drawn) d->SetEnabled(true);
                EXPECT_EQ(SkyBelowTheHorizon(world, sky), 0);
            }
        }
    }
}

}  // namespace
