#pragma once

#include "engine/render/Mesh.h"

namespace game {

// A boost pad lying on the ground at the origin: a dark steel plate `width` long, its top a yellow
// and orange strip of chevrons pointing where the pad pushes (+x, or -x when `backward`), with a
// soft glow rising from it.
class BoostPadArt {
public:
    static engine::Mesh Build(float width, bool backward);
};

}  // namespace game
