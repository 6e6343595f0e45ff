#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BikeArt.h"
#include "game/art/PlayerRiderArt.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/RiderUnitTemplates.h"

using engine::GameObject;
using engine::Vec3;
using G = game::GlobalValuesManager;

namespace {

constexpr float kFrame = 1 / 60.f;

class PlayerRiderArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        G::ResetStatics();
        game::RegisterRiderUnitTemplates();
        GameObject::Create("Ground").AddComponent<engine::ChainCollider2D>().SetPoints({{-100, 0}, {300, 0}});
        camera.transform().SetPosition({0, 1, -10});
    }
    void TearDown() override { G::ResetStatics(); }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.RunFrame(kFrame);
    }
    GameObject& SpawnRider() {
        return *engine::Resources::Instantiate("BikeAndCharacter", {20, 1.02f, 0}, engine::Quat{});
    }
    bool Dressed(const GameObject& rider) const { return rider.transform().Find("Bike/Art") != nullptr; }

    engine::Engine engine;
    GameObject& camera = GameObject::Create("Main Camera");
    game::PlayerRiderArt& art = camera.AddComponent<game::PlayerRiderArt>();
};

TEST_F(PlayerRiderArtTest, DressesTheRiderInTheChosenBikeOnceItAppears) {
    G::isTrySkin = false;
    G::choseBike = 7;
    Run(1);  // no rider yet: nothing to do, nothing breaks
    GameObject& rider = SpawnRider();
    Run(game::PlayerRiderArt::kRetrySeconds + 2 * kFrame);
    ASSERT_TRUE(Dressed(rider));
    EXPECT_EQ(art.DressedRider(), &rider);
    const auto& frame = *rider.transform().Find("Bike/Art")->gameObject().GetComponent<engine::MeshRenderer>();
    bool chosen = false;
    for (const auto& v : frame.mesh->vertices) chosen |= v.color == game::BikePalette(7).body;
    EXPECT_TRUE(chosen);

    // A respawned rider is a new object: it gets dressed too.
    GameObject::DestroyImmediate(&rider);
    GameObject& again = SpawnRider();
    Run(game::PlayerRiderArt::kRetrySeconds + 2 * kFrame);
    EXPECT_TRUE(Dressed(again));
}

TEST_F(PlayerRiderArtTest, FramesTheBikeUntilSomethingElseMovesTheCamera) {
    GameObject& rider = SpawnRider();
    Run(1);
    const Vec3 bike = rider.transform().Find("Bike")->position();
    const Vec3 expected = bike + art.simpleFollowOffset;
    EXPECT_NEAR(camera.transform().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(camera.transform().position().y, expected.y, 1e-4f);
    EXPECT_NEAR(camera.transform().position().z, expected.z, 1e-4f);

    // A real follow camera moved it: the stand-in leaves it there.
    const Vec3 elsewhere{-50, 8, -20};
    camera.transform().SetPosition(elsewhere);
    Run(0.5f);
    EXPECT_FALSE(art.simpleFollow);
    EXPECT_EQ(camera.transform().position(), elsewhere);
}

}  // namespace
