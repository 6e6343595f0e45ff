/*
 * Puts PlayerRiderArt on a camera before any rider exists, then spawns riders and checks that each
 * gets dressed without being handed over. The art looks for a rider at intervals, so the tests
 * wait out a full interval after each spawn.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BikeArt.h"
#include "game/art/PlayerRiderArt.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/RiderOnGround.h"

using engine::GameObject;
using G = game::GlobalValuesManager;

namespace {

using support::kFrame;

class PlayerRiderArtTest : public support::RiderOnGround {
protected:
    GameObject& SpawnRider() { return Spawn(20).gameObject(); }
    bool Dressed(const GameObject& rider) const { return rider.transform().Find("Bike/Art") != nullptr; }

    GameObject& camera = GameObject::Create("Main Camera");
    game::PlayerRiderArt& art = camera.AddComponent<game::PlayerRiderArt>();
};

TEST_F(PlayerRiderArtTest, DressesTheRiderInTheChosenBikeOnceItAppears) {
    G::isTrySkin = false;
    G::choseBike = 7;
    Run(1);  // no rider yet: nothing to do, nothing breaks
    GameObject& rider = SpawnRider();
    // The last vain search may have come just before the spawn, so the wait is a whole interval
    // and two frames more.
    Run(game::PlayerRiderArt::kRetrySeconds + 2 * kFrame);
    ASSERT_TRUE(Dressed(rider));
    EXPECT_EQ(art.DressedRider(), &rider);
    support::PrepareForDraw(rider);
    const auto& frame = *rider.transform().Find("Bike/Art")->gameObject().GetComponent<engine::MeshRenderer>();
    bool chosen = false;
    // One vertex in the exact body colour of scheme 7 is enough, since the frame's mesh has other
    // colours too.
    for (const auto& v : frame.mesh->vertices) chosen |= v.color == game::BikePalette(7).body;
    EXPECT_TRUE(chosen);

    // A respawned rider is a new object: it gets dressed too.
    GameObject::DestroyImmediate(&rider);
    GameObject& again = SpawnRider();
    Run(game::PlayerRiderArt::kRetrySeconds + 2 * kFrame);
    EXPECT_TRUE(Dressed(again));
}

}  // namespace
