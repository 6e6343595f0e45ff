/*
 * Sends the arrow in one hop to a point jumpHeight above the image; without an image nothing
 * changes.
 */
#include "game/track/movers/ChoseArrow.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void ChoseArrow::Jump() {
    if (!image) return;
    imagePosition = transform().position();
    targetPosition = image->transform().position() + engine::Vec3::Up() * jumpHeight;
    engine::Tweens::Jump(transform(), targetPosition, jumpHeight, 1, jumpDuration);
}

}  // namespace game
