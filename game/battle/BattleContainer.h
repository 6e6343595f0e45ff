#pragma once

#include <memory>

#include "engine/core/Component.h"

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

// On the battle container. The loop walls of a track are switched on and off as one rider rides
// through; with five riders at different places they would stand in the way of some. The
// opponents ride under the loops, through their walls, whatever they are switched to.
class BattleLoopWalls : public engine::Component {
protected:
    void Start() override;
};

// Dresses a battle rider in the skin drawn for it (the player in the chosen bike). The one place
// where the opponents' colours meet the bike catalogue's looks.
void DressBattleRider(engine::GameObject& unit, EnemyColorType colour);

// Depth of each rider behind the ride plane, so that five bikes at one spot stay apart on screen.
float BattleRiderDepth(EnemyColorType colour);

}  // namespace game
