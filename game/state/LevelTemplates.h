#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelObjectKinds.h"

namespace game {

// On the root of an instantiated level: the file it was built from.
class LevelInfo : public engine::Component {
public:
    std::shared_ptr<const LevelData> data;
};

// The level's ground outlines, on its "Ground" child beside one chain collider per outline; the
// renderer reads them.
class LevelGround : public engine::Component {
public:
    TerrainType terrain = TerrainType::Ordinary;
    std::vector<GroundChain> chains;
};

// Scenery placed by the level file.
class Decoration : public engine::Component {
public:
    DecorationSettings settings;
};

// Fills the game's registry with the object kinds a level file may place.
void RegisterGameObjectKinds(LevelObjectKinds& kinds);

// The child of "Ground" that holds the colliders of a ground group (inactive ones included), or
// nullptr.
engine::GameObject* FindGroundGroup(engine::GameObject& levelRoot, std::string_view group);

// Builds a level under root: "BikeSpawnPosition", "Ground" with a child per ground group, and the
// placed objects.
void BuildLevel(engine::GameObject& root, const LevelData& level, const LevelObjectKinds& kinds);

// Registers every level file of the folder as a template "<templateFolder>/<file stem>", in the
// files' numeric order. A bad file is reported with its path, place and reason and left out.
// Returns the number of levels registered.
int RegisterLevelTemplates(const std::filesystem::path& folder, const LevelObjectKinds& kinds,
                           std::string_view templateFolder = "Levels");

}  // namespace game
