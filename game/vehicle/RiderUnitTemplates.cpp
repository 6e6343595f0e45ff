#include "game/vehicle/RiderUnitTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Layers.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/BikeConfig.h"
#include "game/vehicle/BikeTemplate.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/ConstructionBatch.h"
#include "game/vehicle/Explosion.h"
#include "game/vehicle/FreezeGlobalRotation.h"
#include "game/vehicle/HeadCollisonEven.h"

namespace game {

using engine::GameObject;
using engine::ParticleSystem;

namespace {

// Look of the crash effects; the renderer draws them later.
constexpr float kExplosionRate = 300;       // particles/s, a short burst while it is shown
constexpr float kExplosionSpeed = 5;        // units/s
constexpr float kExplosionLifetime = 0.5f;  // s
constexpr float kSmokeRate = 12;            // particles/s
constexpr float kSmokeSpeed = 1;            // units/s
constexpr float kSmokeLifetime = 2;         // s
constexpr float kSmokeRise = -0.05f;        // gravity share: smoke drifts up

GameObject& Effect(GameObject& parent, const char* name, int layer) {
    GameObject& object = GameObject::Create(name, &parent.transform());
    object.SetLayer(layer);
    object.SetActive(false);
    return object;
}

}  // namespace

BikeAndCharacter& BuildRiderUnit(GameObject& root, bool isEnemy, std::shared_ptr<const BikeConfig> config,
                                 const BikeGeometry& bikeGeometry, const CharacterGeometry& characterGeometry) {
    ConstructionBatch batch;
    const int layer = isEnemy ? kEnemyLayer : kPlayerLayer;
    root.SetLayer(layer);
    auto& unit = root.AddComponent<BikeAndCharacter>();
    unit.isEnemy = isEnemy;

    Bike& bike = BuildBike(root, bikeGeometry, layer, std::move(config));
    bike.gameObject().AddComponent<BikeTriggerRelay>();
    Character& character = BuildCharacter(root, bike, layer, characterGeometry, bikeGeometry);
    unit.Bike = &bike;
    unit.Character = &character;
    if (auto* crash = character.Head->GetComponent<HeadCollisonEven>()) crash->bikeAndCharacter = &unit;

    // The effects ride with the bike; the smoke rises whichever way the bike lies.
    GameObject& explosion = Effect(bike.gameObject(), "Explosion", layer);
    auto& burst = explosion.AddComponent<ParticleSystem>();
    burst.rateOverTime = kExplosionRate;
    burst.startSpeed = kExplosionSpeed;
    burst.startLifetime = kExplosionLifetime;
    burst.spreadDegrees = 360;
    explosion.AddComponent<Explosion>();
    unit.explosionEffect = &explosion;

    GameObject& smoke = Effect(bike.gameObject(), "Smoke", layer);
    auto& plume = smoke.AddComponent<ParticleSystem>();
    plume.rateOverTime = kSmokeRate;
    plume.startSpeed = kSmokeSpeed;
    plume.startLifetime = kSmokeLifetime;
    plume.emitDirection = {0, 1, 0};
    plume.spreadDegrees = 30;
    plume.gravityModifier = kSmokeRise;
    smoke.AddComponent<FreezeGlobalRotation>();
    unit.smokeEffect = &smoke;

    // Smoothed all together or not at all: a smoothed part trails its body by up to a step, which
    // at speed draws it off the parts that are not. The camera follows only a smoothed torso.
    for (engine::Rigidbody2D* body : root.GetComponentsInChildren<engine::Rigidbody2D>(true))
        body->SetInterpolate(true);
    return unit;
}

void RegisterRiderUnitTemplates(std::shared_ptr<const BikeConfig> tuning) {
    if (!tuning) tuning = std::make_shared<const BikeConfig>();
    // The terrain variants ride the same; they differ in looks only.
    for (const char* path : {"BikeAndCharacter", "Sand/BikeAndCharacter", "Snow/BikeAndCharacter"}) {
        engine::Resources::RegisterTemplate(path, [tuning](GameObject& root) { BuildRiderUnit(root, false, tuning); });
    }
}

}  // namespace game
