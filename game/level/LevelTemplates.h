#pragma once

#include <filesystem>
#include <string_view>

#include "game/state/Decoration.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelGround.h"
#include "game/state/LevelInfo.h"
#include "game/state/LevelObjectKinds.h"

namespace engine {
class GameObject;
}

namespace game {

// Fills the game's registry with the object kinds a level file may place.
void RegisterGameObjectKinds(LevelObjectKinds& kinds);

// Builds a level under root: "BikeSpawnPosition", "Ground" with a child per ground group, and the
// placed objects.
void BuildLevel(engine::GameObject& root, const LevelData& level, const LevelObjectKinds& kinds);

// Registers every level file of the folder as a template "<templateFolder>/<file stem>", in the
// files' number order; the catalogue numbers them by their names again (level N is the file
// numbered N). A file is parsed when its template is first checked or built; a bad one is then
// reported with its path, place and reason and its template refuses to build (the check gives the
// reason), which leaves its level unavailable and no other level moved. Returns the number of
// level files registered.
int RegisterLevelTemplates(const std::filesystem::path& folder, const LevelObjectKinds& kinds,
                           std::string_view templateFolder = "Levels");

}  // namespace game
