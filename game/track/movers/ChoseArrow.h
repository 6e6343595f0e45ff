#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// A selection arrow that hops onto the picture it points at.
class ChoseArrow : public engine::Component {
public:
    engine::Handle<engine::GameObject> image;
    float jumpHeight = 0;    // above the picture, and the height of the hop
    float jumpDuration = 0;  // s
    engine::Vec3 targetPosition;
    engine::Vec3 imagePosition;

    void Jump();
};

}  // namespace game
