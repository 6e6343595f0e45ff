/*
 * Registers the template from which a battle's riders are built: the player's unit and one
 * opponent per entry in kOpponentKeys, under one root and with one shared tuning. The template
 * also puts BattleLoopWalls on the root, which at Start gathers the track's loop walls and turns
 * off their collisions with the opponents. It finds the opponents by the names they were created
 * with, so both steps depend on kOpponentKeys.
 */
#include "game/battle/BattleContainer.h"

#include <algorithm>
#include <vector>
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/Layers.h"
#include "game/audio/MusicManager.h"
#include "game/battle/EnemyColorType.h"
#include "game/battle/EnemyControl.h"
#include "game/frontend/SkinManager.h"
#include "game/track/markers/ChangePoint.h"
#include "game/track/markers/ChangePointTwo.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/BikeConfig.h"
#include "game/vehicle/RiderUnitTemplates.h"

namespace game {

using engine::GameObject;

namespace {

constexpr const char* kContainerTemplate = "Prefabs/LevelAIRoot";
constexpr const char* kPlayerUnitName = "BikeAndCharacter";
constexpr float kDepthStep = 0.9f;  // m between riders, away from the camera

void AddEngineSound(Bike& bike) {
    auto& engineSound = bike.gameObject().AddComponent<engine::AudioSource>();
    // Without a MusicManager the source is still added, just with no clip.
    if (MusicManager* audio = MusicManager::instance) engineSound.clip = audio->Clip(MusicManager::kEngine);
    engineSound.SetLoop(true);
    engineSound.SetVolume(1);
    engineSound.playOnAwake = true;  // enabling it starts it
    engineSound.SetEnabled(false);
}

void IgnoreEachOther(const std::vector<engine::Collider2D*>& walls, const std::vector<engine::Collider2D*>& riders) {
    for (engine::Collider2D* wall : walls)
        for (engine::Collider2D* rider : riders) engine::Physics2D::IgnoreCollision(*wall, *rider);
}

void BuildContainer(GameObject& root, const std::shared_ptr<const BikeConfig>& tuning) {
    // Riders ride through one another: five bikes start on one spot.
    engine::Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer, true);
    engine::Physics2D::IgnoreLayerCollision(kEnemyLayer, kPlayerLayer, true);

    GameObject& player = GameObject::Create(kPlayerUnitName, &root.transform());
    BuildRiderUnit(player, false, tuning);
    player.transform().SetLocalPosition({0, 0, BattleRiderDepth(EnemyColorType::player)});
    DressBattleRider(player, EnemyColorType::player);

    // Keys and colours are read with the same index, so the two lists must keep the same order.
    for (std::size_t i = 0; i < kOpponentKeys.size(); ++i) {
        GameObject& opponent = GameObject::Create(std::string(kOpponentKeys[i]), &root.transform());
        BikeAndCharacter& unit = BuildRiderUnit(opponent, true, tuning);
        opponent.transform().SetLocalPosition({0, 0, BattleRiderDepth(kOpponentColours[i])});
        // Held until the countdown ends; the controller lets it go.
        unit.SetEnabled(false);
        opponent.AddComponent<EnemyControl>().SetEnabled(false);
        if (unit.Bike) AddEngineSound(*unit.Bike);
        DressBattleRider(opponent, kOpponentColours[i]);
    }
    root.AddComponent<BattleLoopWalls>();
}

}  // namespace

// Runs at Start rather than in BuildContainer because the track, with its change points, is put in
// after the riders.
void BattleLoopWalls::Start() {
    std::vector<engine::Collider2D*> walls;
    auto collect = [&walls](const engine::Handle<GameObject>& group) {
        if (!group) return;
        for (engine::Collider2D* c : group->GetComponentsInChildren<engine::Collider2D>(true)) walls.push_back(c);
    };
    // Inactive objects are searched too, since a wall that is off now may be switched on during
    // the ride.
    for (ChangePoint* change : engine::FindObjectsOfType<ChangePoint>(true)) {
        collect(change->collider2DGeneratorHill);
        collect(change->collider2DGeneratorPo);
    }
    for (ChangePointTwo* change : engine::FindObjectsOfType<ChangePointTwo>(true))
        collect(change->collider2DGeneratorHill);
    // Change points may share a wall group. Sorting puts equal pointers side by side so that
    // unique can drop the repeats.
    std::sort(walls.begin(), walls.end());
    walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
    if (walls.empty()) return;
    // Only opponents are gathered, so the player's unit still collides with the walls.
    std::vector<engine::Collider2D*> riders;
    for (std::string_view key : kOpponentKeys) {
        GameObject* opponent = GameObject::Find(key);
        if (!opponent) continue;
        for (engine::Collider2D* c : opponent->GetComponentsInChildren<engine::Collider2D>(true)) riders.push_back(c);
    }
    IgnoreEachOther(walls, riders);
}

// An opponent whose colour has the value 0 sits 0.9 m back, one with the value 2 sits 2.7 m back.
float BattleRiderDepth(EnemyColorType colour) {
    if (colour == EnemyColorType::player) return 0;
    return kDepthStep * static_cast<float>(static_cast<int>(colour) + 1);
}

void DressBattleRider(GameObject& unit, EnemyColorType colour) { SkinManager::Apply(unit, SkinOf(colour)); }

void RegisterBattleContainer(std::shared_ptr<const BikeConfig> tuning) {
    // A null tuning becomes a default BikeConfig, so BuildContainer gets a config either way.
    if (!tuning) tuning = std::make_shared<const BikeConfig>();
    // The lambda keeps its own shared pointer, so the tuning lives as long as the registered
    // builder.
    engine::Resources::RegisterTemplate(kContainerTemplate,
                                        [tuning](GameObject& root) { BuildContainer(root, tuning); });
}

}  // namespace game
