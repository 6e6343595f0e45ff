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
using G = game::GlobalValuesManager;

namespace {

constexpr float kFrame = 1 / 60.f;

class PlayerRiderArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        G::ResetStatics();
        game::RegisterRiderUnitTemplates();
        GameObject::Create("Ground").AddComponent<engine::ChainCollider2D>().SetPoints({{-100, 0}, {300, 0}});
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

}  // namespace
