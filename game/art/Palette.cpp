/*
 * Keeps one fixed set of six colours per terrain and lends it out by reference; the sets are local
 * statics, so the reference outlives the call and the caller owns nothing.
 */
#include "game/art/Palette.h"

using engine::Color;

namespace game {

const TerrainPalette& TerrainPaletteFor(TerrainType terrain) {
    // Filled by position in the struct's field order, from highlight down to stone, so reordering
    // those fields would recolour the terrains without a compile error.
    static const TerrainPalette grass{Color::Bytes(168, 226, 92), Color::Bytes(108, 188, 68),
                                      Color::Bytes(74, 148, 54),  Color::Bytes(150, 102, 60),
                                      Color::Bytes(66, 40, 27),   Color::Bytes(118, 80, 48)};
    static const TerrainPalette sand{Color::Bytes(255, 241, 196), Color::Bytes(244, 212, 140),
                                     Color::Bytes(222, 178, 100), Color::Bytes(214, 156, 82),
                                     Color::Bytes(128, 76, 36),   Color::Bytes(186, 128, 64)};
    static const TerrainPalette snow{Color::Bytes(255, 255, 255), Color::Bytes(236, 244, 255),
                                     Color::Bytes(192, 212, 236), Color::Bytes(122, 138, 162),
                                     Color::Bytes(52, 62, 84),    Color::Bytes(98, 112, 136)};
    switch (terrain) {
        case TerrainType::Sand: return sand;
        case TerrainType::Snow: return snow;
        // Leaves the switch for the grass return below.
        case TerrainType::Ordinary: break;
    }
    return grass;
}

}  // namespace game
