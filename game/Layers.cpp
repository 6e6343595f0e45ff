/*
 * Gives the physics layer numbers used by the game their names in the engine's table.
 */
#include "game/Layers.h"

namespace game {

void NameLayers() {
    engine::Layers::Set(kDefaultLayer, "Default");
    engine::Layers::Set(kEnemyLayer, "Enemy");
    engine::Layers::Set(kPlayerLayer, "Player");
    engine::Layers::Set(kEnemyStopLayer, "EnemyStop");
}

}  // namespace game
