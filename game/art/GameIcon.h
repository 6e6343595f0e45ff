#pragma once

#include "engine/render/Image.h"

namespace game {

// The game's icon, drawn by the game's own art: bike 1 leaning up a ridge under an evening sky, on a
// rounded square (transparent corners). Any size from 16 pixels; the desktop files use 48, 128, 256.
engine::Image PaintGameIcon(int size);

}  // namespace game
