#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/LevelFile.h"

namespace engine {
class GameObject;
}

namespace game {

// The level's ground outlines, on its "Ground" child beside one chain collider per outline; the
// renderer reads them.
class LevelGround : public engine::Component {
public:
    TerrainType terrain = TerrainType::Ordinary;
    std::vector<GroundChain> chains;
};

// The child of "Ground" that holds the colliders of a ground group (inactive ones included), or
// nullptr.
engine::GameObject* FindGroundGroup(engine::GameObject& levelRoot, std::string_view group);

}  // namespace game
