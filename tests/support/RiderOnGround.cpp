/*
 * Sets up layers, templates and ground, then spawns riders or bikes at a chosen place.
 * PrepareRiderGround has to run before SpawnRider, which finds its template by name.
 */
#include "tests/support/RiderOnGround.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/ChainCollider2D.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/Layers.h"
#include "game/vehicle/BikeTemplate.h"
#include "game/vehicle/RiderUnitTemplates.h"

namespace support {

void PrepareRiderGround() {
    game::NameLayers();
    game::RegisterRiderUnitTemplates();
    // The ground is a single edge between two points, so a rider beyond either end has nothing
    // under it.
    engine::GameObject::Create("Ground").AddComponent<engine::ChainCollider2D>().SetPoints(
        {{kGroundFrom, 0}, {kGroundTo, 0}});
}

game::BikeAndCharacter& SpawnRider(float x, float height, float turnDegrees) {
    engine::GameObject* root =
        engine::Resources::Instantiate("BikeAndCharacter", {x, height, 0}, engine::Quat::Euler(0, 0, turnDegrees));
    return *root->GetComponent<game::BikeAndCharacter>();
}

game::BikeAndCharacter& SpawnOpponent(float x, float height) {
    // Built in code on a root of its own rather than from the template. The root is placed first,
    // so its parts are built where the unit will stand.
    engine::GameObject& root = engine::GameObject::Create("EnemyBlue");
    root.transform().SetPosition({x, height, 0});
    return game::BuildRiderUnit(root, true);
}

game::Bike& SpawnBike(const char* rootName, float x, float height, int layer) {
    engine::GameObject& unit = engine::GameObject::Create(rootName);
    unit.transform().SetPosition({x, height, 0});
    // Uses the default geometry, and the caller chooses the layer.
    return game::BuildBike(unit, game::BikeGeometry{}, layer);
}

}  // namespace support
