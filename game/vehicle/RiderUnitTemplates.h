#pragma once

#include <memory>

#include "game/vehicle/BikeGeometry.h"
#include "game/vehicle/CharacterTemplate.h"

namespace engine {
class GameObject;
}

namespace game {

class BikeAndCharacter;
struct BikeConfig;

// Fills a rider unit's root: the BikeAndCharacter component, the "Bike" and "Character" children
// and the crash effects, on the player's layer (9) or, for an opponent, layer 8 with isEnemy set.
// Everything wakes together when the build ends.
BikeAndCharacter& BuildRiderUnit(engine::GameObject& root, bool isEnemy,
                                 std::shared_ptr<const BikeConfig> config = nullptr,
                                 const BikeGeometry& bikeGeometry = {},
                                 const CharacterGeometry& characterGeometry = {});

// The player's rider templates, one per terrain type: "BikeAndCharacter", "Sand/BikeAndCharacter"
// and "Snow/BikeAndCharacter", all on the one bike tuning (the built-in one when none is given).
void RegisterRiderUnitTemplates(std::shared_ptr<const BikeConfig> tuning = nullptr);

}  // namespace game
