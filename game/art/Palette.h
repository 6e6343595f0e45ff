#pragma once

#include <cstdint>

#include "engine/render/Color.h"
#include "game/state/LevelFile.h"

namespace game {

// The colours of a terrain type, from the surface down.
struct TerrainPalette {
    engine::Color highlight;   // the thin light line along the very top
    engine::Color edge;        // the surface strip: grass, sand or snow
    engine::Color edgeShade;   // the strip's lower rim and the tufts hanging from it
    engine::Color bodyTop;     // the ground just under the strip
    engine::Color bodyBottom;  // the deepest ground
    engine::Color stone;       // pebbles in the ground
};

const TerrainPalette& TerrainPaletteFor(TerrainType terrain);

// A repeatable 0..1 value for scattering art: the same level always looks the same.
inline float Scatter(std::uint32_t index, std::uint32_t salt) {
    std::uint32_t h = index * 0x9E3779B1u ^ (salt + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

}  // namespace game
