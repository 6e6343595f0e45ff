#pragma once

#include <string_view>

#include "engine/render/Mesh.h"
#include "game/state/LevelFile.h"

namespace game {

// The scenery shapes a level places, drawn as flat vector art standing on the origin (y up, about
// a rider's size at scale 1) in the style of the level's terrain: leafy trees, pines with snow or
// cacti; grey, snowy or sandstone rocks; bushes; the chequered flag; the wooden start sign.
class DecorationArt {
public:
    // An unknown shape gives an empty mesh.
    static engine::Mesh Build(std::string_view shape, TerrainType terrain);
};

}  // namespace game
