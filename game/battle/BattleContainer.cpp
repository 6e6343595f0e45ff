#include "game/battle/BattleContainer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics2D.h"
#include "game/Layers.h"
#include "game/art/RiderUnitArt.h"
#include "game/audio/MusicManager.h"
#include "game/battle/EnemyColorType.h"
#include "game/battle/EnemyControl.h"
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
    if (MusicManager* audio = MusicManager::instance) engineSound.clip = audio->Clip(MusicManager::kEngine);
    engineSound.SetLoop(true);
    engineSound.SetVolume(1);
    engineSound.playOnAwake = true;  // enabling it starts it
    engineSound.SetEnabled(false);
}

void BuildContainer(GameObject& root, const std::shared_ptr<const BikeConfig>& tuning) {
    // Riders ride through one another: five bikes start on one spot.
    engine::Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer, true);
    engine::Physics2D::IgnoreLayerCollision(kEnemyLayer, kPlayerLayer, true);

    GameObject& player = GameObject::Create(kPlayerUnitName, &root.transform());
    BuildRiderUnit(player, false, tuning);
    player.transform().SetLocalPosition({0, 0, BattleRiderDepth(EnemyColorType::player)});
    DressBattleRider(player, EnemyColorType::player);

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
}

}  // namespace

float BattleRiderDepth(EnemyColorType colour) {
    if (colour == EnemyColorType::player) return 0;
    return kDepthStep * static_cast<float>(static_cast<int>(colour) + 1);
}

void DressBattleRider(GameObject& unit, EnemyColorType colour) { AttachRiderUnitArt(unit, SkinOf(colour)); }

void RegisterBattleContainer(std::shared_ptr<const BikeConfig> tuning) {
    if (!tuning) tuning = std::make_shared<const BikeConfig>();
    engine::Resources::RegisterTemplate(kContainerTemplate,
                                        [tuning](GameObject& root) { BuildContainer(root, tuning); });
}

}  // namespace game
