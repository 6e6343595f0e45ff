#pragma once

#include "engine/render/Mesh.h"
#include "game/art/ArtWindow.h"
#include "game/art/Palette.h"
#include "game/state/LevelGround.h"

namespace game {

struct TerrainArtSettings {
    float edgeThickness = 0.38f;  // metres of grass, sand or snow along the surface
    // Level ground added past the outermost surface ends (metres), so that the world does not stop
    // at the edge of the picture. The riders never get there.
    float runOut = 80;
};

// The ground of a level as one mesh in the Ground object's space: each surface filled down to its
// depth in layers that darken with depth, pebbles in the earth, a surface strip with tufts hanging
// from its rim; closed outlines filled the same way with the strip on their upward faces.
class TerrainArt {
public:
    // Only what lies within `window` (Ground space; a little more at its edges), so that a wide world
    // costs what the camera's stretch of it costs: surfaces are cut to it, outlines that reach into it
    // are drawn whole.
    static engine::Mesh Build(const LevelGround& ground, const TerrainArtSettings& settings = {}, XRange window = {});
    // The x range the whole ground's art covers (Ground space), run-outs included.
    static XRange Extent(const LevelGround& ground, const TerrainArtSettings& settings = {});
};

}  // namespace game
