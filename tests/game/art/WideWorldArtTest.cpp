/*
 * Checks that level art is built for a limited stretch around the camera in a very wide world, and
 * whole when the world fits. The first test covers the range arithmetic alone, with no engine
 * objects. The others build a bumpy ground with art over it, run a frame, then read sizes and
 * extents back from the meshes. The camera has to be placed before that frame, because its x
 * decides which stretch is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtWindow.h"
#include "game/art/GroundArt.h"
#include "game/art/LevelArt.h"
#include "game/art/TerrainArt.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelGround.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::XRange;

TEST(ArtWindowTest, AWorldThatFitsIsBuiltWholeAndAWiderOneAroundTheCamera) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        XRange whole;
        float camera;
        XRange window;
    } cases[] = {
        {"fits", {-80, 1400}, 700, {-80, 1400}},
        {"wide, camera inside", {-100'000, 100'000}, 500, {-1500, 2500}},
        {"wide, camera near the start", {-100'000, 100'000}, -99'500, {-100'000, -96'000}},
        {"wide, camera past the end", {-100'000, 100'000}, 150'000, {96'000, 100'000}},
        {"wide, no camera", {0, 10'000}, nan, {0, 4000}},
    };
    // The window is 4000 wide and centred on the camera, so 500 gives -1500 to 2500. At an end of
    // the world it is shifted, not cut: -99500 would start at -101500, so it becomes -100000 to
    // -96000. NaN stands for no camera and gives the start of the world.
    for (const auto& c : cases) EXPECT_EQ(game::ArtWindowAround(c.whole, c.camera), c.window) << c.what;

    const XRange wide{0, 100'000}, built = game::ArtWindowAround(wide, 10'000);
    // The window built around 10000 is 8000 to 12000 and a quarter span is 1000, so 900 off the
    // middle keeps it and 1100 off asks for a new one.
    EXPECT_FALSE(game::ArtWindowMoved(built, wide, 10'900)) << "within a quarter span of its middle";
    EXPECT_TRUE(game::ArtWindowMoved(built, wide, 11'100));
    // Camera 0 is 2000 from this window's middle, but a rebuild would give the same 0 to 4000
    // again.
    EXPECT_FALSE(game::ArtWindowMoved({0, 4000}, wide, 0)) << "already at the end";
    EXPECT_FALSE(game::ArtWindowMoved(built, wide, nan));
}

class WideWorldArtTest : public support::EngineFixture {
protected:
    // A level ground from `left` to `right` with a bump every 100 m, and the ride's art over it.
    game::LevelGround& Level(float left, float right) {
        auto& ground = engine::GameObject::Create("Ground").AddComponent<game::LevelGround>();
        game::GroundChain chain;
        // Each step adds a low point and a peak 50 further on, so 0 to 1500 gives 30 points plus
        // the closing one. The width should be a multiple of 100, or the last peak can land past
        // `right`.
        for (float x = left; x < right; x += 100) chain.points.insert(chain.points.end(), {{x, 0}, {x + 50, 2}});
        chain.points.push_back({right, 0});
        ground.chains = {chain};
        engine::GameObject::Create("LevelArt").AddComponent<game::LevelArt>();
        return ground;
    }
    void CameraAt(float x) { camera.transform().SetPosition({x, 1, -10}); }

    static std::size_t Vertices() {
        support::PrepareForDraw();
        std::size_t n = 0;
        for (auto* renderer : engine::FindObjectsOfType<engine::MeshRenderer>())
            if (renderer->mesh) n += renderer->mesh->vertices.size();
        return n;
    }
    static XRange GroundMeshX(const game::LevelGround& ground) {
        support::PrepareForDraw();
        const auto* art = ground.transform().Find("Art")->gameObject().GetComponent<engine::MeshRenderer>();
        // Starts inverted so that the first vertex sets both ends; a mesh with no vertices leaves
        // it so and fails the range checks.
        XRange r{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
        for (const auto& v : art->mesh->vertices) {
            r.from = std::min(r.from, v.position.x);
            r.to = std::max(r.to, v.position.x);
        }
        return r;
    }

    engine::GameObject& camera = []() -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create("Main Camera");
        object.AddComponent<engine::Camera>();
        return object;
    }();
};

// One ground point at 10 km once made the terrain and sky meshes take 8.65 GB. A world as wide as the
// level files allow costs what the camera's stretch of it costs, and that stretch goes with the camera.
TEST_F(WideWorldArtTest, AWorldAtTheCoordinateLimitsBuildsArtAroundTheCamera) {
    CameraAt(0);
    game::LevelGround& ground = Level(-game::kMaxLevelCoordinate, game::kMaxLevelCoordinate);
    Frame();
    EXPECT_LT(Vertices(), 300'000u);
    XRange drawn = GroundMeshX(ground);
    EXPECT_LT(drawn.from, -1000);
    EXPECT_GT(drawn.to, 1000);
    EXPECT_LT(drawn.to - drawn.from, game::kArtWindowSpan + 400);

    CameraAt(60'000);
    Frame();
    drawn = GroundMeshX(ground);
    EXPECT_LT(drawn.from, 59'000);
    EXPECT_GT(drawn.to, 61'000);
    // The count sums over every mesh renderer, so art left standing at the old place would show up
    // here too.
    EXPECT_LT(Vertices(), 300'000u);
}

// Every level of ours fits the window: its ground is built whole, exactly as without one.
TEST_F(WideWorldArtTest, ALevelOfOrdinaryWidthIsBuiltWhole) {
    CameraAt(700);
    game::LevelGround& ground = Level(0, 1500);
    Frame();
    support::PrepareForDraw();
    const auto* art = ground.transform().Find("Art")->gameObject().GetComponent<engine::MeshRenderer>();
    const engine::Mesh whole = game::TerrainArt::Build(ground);
    EXPECT_EQ(art->mesh->vertices.size(), whole.vertices.size());
    EXPECT_EQ(art->mesh->indices, whole.indices);
}

}  // namespace
