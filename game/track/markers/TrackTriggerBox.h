#pragma once

#include "engine/core/Math.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace game {

// Triggers a level places stand on the ground: this wide, as tall as their "height" setting.
inline constexpr float kTrackTriggerWidth = 1;           // m
inline constexpr float kTrackTriggerHeightDefault = 30;  // m
inline constexpr int kYSizeTriggerDefault = 60;          // m

// Makes the object's box collider (adding one if it has none) a trigger of the given size whose
// bottom edge lies at the object's origin: offset (0, height / 2).
engine::BoxCollider2D& ShapeStandingTrigger(engine::GameObject& object, engine::Vec2 size);

// The 1 × ySize box of the special revive stretch; the half height is a whole number (integer
// division), so an odd ySize puts the bottom edge half a metre below the origin.
engine::BoxCollider2D& ShapeYSizeTrigger(engine::GameObject& object, int ySize);

}  // namespace game
