/*
 * Turns the object by a fixed step per update, so the spin follows the frame rate.
 */
#include "game/state/UIRotate.h"

#include "engine/core/GameObject.h"

namespace game {

void UIRotate::Update() { transform().Rotate(engine::Vec3{0, 0, -1}, rotateSpeed, engine::Space::Self); }

}  // namespace game
