/*
 * Puts riders at the level's start point and adds a shield where one is needed. In a normal ride
 * Awake creates the rider from the terrain's template; in a battle the riders already stand in the
 * container and are only moved. Start comes later and looks through the scene for a shield and for
 * snowball spawners.
 */
#include "game/level/BikeSpawnPosition.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/controls/Camera2DNew.h"
#include "game/controls/ControlsObjectKinds.h"
#include "game/controls/Shield.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/TestSnowBallSpawn.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"

namespace game {

std::string_view BikeSpawnPosition::RiderTemplate(int type) {
    switch (type) {
        case 0: return "BikeAndCharacter";
        case 1: return "Sand/BikeAndCharacter";
        case 2: return "Snow/BikeAndCharacter";
        default: return {};
    }
}

void BikeSpawnPosition::Awake() {
    if (GlobalValuesManager::isBattle) {
        PlaceBattleRiders();
        return;
    }
    if (engine::GameObject* camera = engine::GameObject::Find("Main Camera"))
        cameraNew = camera->GetComponent<Camera2DNew>();
    std::string_view rider = RiderTemplate(bikeAndCharacterType);
    // An unknown terrain type leaves the level without a rider and logs a warning, rather than
    // asking for a template with an empty name.
    if (rider.empty()) {
        engine::Log::Warn(engine::Log::Cat("BikeSpawnPosition: unknown rider type ", bikeAndCharacterType));
        return;
    }
    // The rider becomes the level's sibling, under the level container.
    engine::Transform* level = transform().parent();
    engine::Transform* container = level ? level->parent() : nullptr;
    // If the level has no parent, the container is null and the rider is created without one.
    obj = engine::Resources::Instantiate(rider, transform().position(), engine::Quat::Identity(), container);
    if (Bike* bike = obj ? obj->GetComponentInChildren<Bike>() : nullptr) bike->wind = Camera2DNew::FindNitroWind();
}

// The battle container brings its riders: they start here, each at its own depth.
void BikeSpawnPosition::PlaceBattleRiders() {
    engine::Transform* level = transform().parent();
    engine::Transform* container = level ? level->parent() : nullptr;
    if (!container) return;
    const engine::Vec3 spawn = transform().position();
    engine::GameObject* wind = Camera2DNew::FindNitroWind();
    for (engine::Transform* child : container->children()) {
        auto* unit = child->gameObject().GetComponent<BikeAndCharacter>();
        if (!unit) continue;
        // Only x and y come from the spawn point; keeping z preserves the depth that separates the
        // riders.
        child->SetPosition({spawn.x, spawn.y, child->position().z});
        // There is one wind object, and it goes to the player's bike, not to an enemy's.
        if (!unit->isEnemy && unit->Bike) unit->Bike->wind = wind;
    }
}

void BikeSpawnPosition::Start() {
    if (GlobalValuesManager::isBattle || shield) return;
    // Inactive shields count here too, so a level whose own shield is still hidden does not get a
    // second one.
    if (engine::FindObjectOfType<Shield>(true)) return;
    if (engine::FindObjectsOfType<TestSnowBallSpawn>(false).empty()) return;
    shield = engine::Resources::Instantiate(kShieldTemplate, &transform());
}

}  // namespace game
