#pragma once

#include "engine/render/Mesh.h"

namespace game {

// The start-protection bubble around a rider, centred on the origin: a tinted see-through disc,
// a bright rim, an inner ring and a highlight. Blue while the shield holds, red as it runs out.
class ShieldArt {
public:
    enum class Tint { Blue, Red };
    static engine::Mesh Build(float radius, Tint tint);
};

}  // namespace game
