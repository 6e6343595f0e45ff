/*
 * Dresses spawned riders through SkinManager and reads the result back from their meshes: vertex
 * colours tell which bike was painted, vertex counts tell one rider model from another. The skin
 * is chosen when the unit becomes active, so the tests set the globals and the component's fields
 * while it is inactive and then switch it on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BikeArt.h"
#include "game/frontend/SkinManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "tests/support/RiderOnGround.h"

using engine::GameObject;
using G = game::GlobalValuesManager;
using game::EnemyColorType;
using game::SkinManager;

namespace {

const engine::Mesh& ArtOf(GameObject& unit, const char* path) {
    engine::Transform* part = unit.transform().Find(path);
    EXPECT_NE(part, nullptr) << path;
    engine::Transform* art = part->Find("Art");
    EXPECT_NE(art, nullptr) << path;
    auto* renderer = art->gameObject().GetComponent<engine::MeshRenderer>();
    renderer->PrepareForDraw();  // art is made when first drawn
    return *renderer->mesh;
}

// One vertex of exactly this colour is enough, since a bike's mesh may carry other colours too.
bool Painted(const engine::Mesh& mesh, engine::Color colour) {
    return std::any_of(mesh.vertices.begin(), mesh.vertices.end(), [&](const auto& v) { return v.color == colour; });
}

class SkinManagerTest : public support::RiderOnGround {};

// An opponent wears the bike its colour was dealt; bikes past 13 bring a rider model of their own.
TEST_F(SkinManagerTest, OpponentWearsTheDealtBikeAndSpecialRider) {
    G::enemyWhiteSkinIndex = 16;
    GameObject& standard = SpawnOpponent(0).gameObject();
    // Bike 13 is the last with the standard rider, so its head gives the vertex count that the
    // special one must exceed.
    SkinManager::Apply(standard, 13);
    const size_t standardHead = ArtOf(standard, "Character/Head").vertices.size();

    GameObject& unit = SpawnOpponent(10).gameObject();
    // Inactive while the component is added, so that selfColorType is set before the skin is
    // chosen.
    unit.SetActive(false);
    auto& skin = unit.AddComponent<SkinManager>();
    skin.selfColorType = EnemyColorType::EnemyWhite;
    unit.SetActive(true);

    EXPECT_EQ(skin.skinIndex, 16);
    EXPECT_TRUE(Painted(ArtOf(unit, "Bike"), game::BikePalette(16).body));
    EXPECT_GT(ArtOf(unit, "Character/Head").vertices.size(), standardHead) << "the special helmet is missing";
}

TEST_F(SkinManagerTest, PlayerWearsTheTrialBikeWhileATrialRuns) {
    G::choseBike = 3;
    G::isTrySkin = true;
    G::tryBikeId = 9;
    GameObject& unit = Spawn().gameObject();
    unit.SetActive(false);
    unit.AddComponent<SkinManager>().isPlayer = true;
    unit.SetActive(true);
    EXPECT_TRUE(Painted(ArtOf(unit, "Bike"), game::BikePalette(9).body));

    G::isTrySkin = false;
    // Off and on again makes the component choose anew, this time from choseBike: 3 instead of the
    // trial's 9.
    unit.SetActive(false);
    unit.SetActive(true);
    EXPECT_TRUE(Painted(ArtOf(unit, "Bike"), game::BikePalette(3).body));
}

}  // namespace
