/*
 * Turns the object in its own space, so twelve updates make a full circle.
 */
#include "game/controls/WheelRotate.h"

#include "engine/core/GameObject.h"

namespace game {

void WheelRotate::Update() {
    constexpr engine::Vec3 kBack{0, 0, -1};
    transform().Rotate(isForward ? engine::Vec3::Up() : kBack, kDegreesPerFrame, engine::Space::Self);
}

}  // namespace game
