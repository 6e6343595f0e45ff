#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace game {

struct BikeConfig;
enum class EnemyColorType : int;

// The battle container "Prefabs/LevelAIRoot": the player's rider unit "BikeAndCharacter" and the
// four opponents "EnemyBlue", "EnemyPurple", "EnemyYellow" and "EnemyWhite", each a full rider unit
// with its opponent flag, its EnemyControl (disabled until the countdown ends), its engine sound
// on its "Bike" (off until the race runs), dressed in its skin. The track goes inside it next;
// its spawn marker puts the riders at the start, each at its own depth.
void RegisterBattleContainer(std::shared_ptr<const BikeConfig> tuning);

// Dresses a battle rider in the skin drawn for it (the player in the chosen bike). The one place
// where the opponents' colours meet the rider art.
void DressBattleRider(engine::GameObject& unit, EnemyColorType colour);

// Depth of each rider behind the ride plane, so that five bikes at one spot stay apart on screen.
float BattleRiderDepth(EnemyColorType colour);

}  // namespace game
