#pragma once

#include "engine/physics/Layers.h"

namespace game {

// Every physics layer the game puts colliders on. Triggers tell the player from an opponent by
// the layer of what entered them.
inline constexpr int kDefaultLayer = 0;     // "Default": the ground, hazards and track objects
inline constexpr int kEnemyLayer = 8;       // "Enemy": the opponents' bikes and riders
inline constexpr int kPlayerLayer = 9;      // "Player": the player's bike and rider
inline constexpr int kEnemyStopLayer = 12;  // "EnemyStop": triggers that stop an opponent

inline constexpr engine::LayerMask kDefaultLayerMask = engine::Layers::Bit(kDefaultLayer);

// Gives each layer above its name in the engine's layer table. The game's start-up calls it, and
// so do the tests that build a ride without it.
void NameLayers();

}  // namespace game
