/*
 * Narrows a touch target from its box to a circle, measured in the box's own coordinates.
 */
#include "game/controls/Imaginary.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool Imaginary::IsRaycastLocationValid(engine::Vec2 screenPoint) const {
    if (!Circular) return true;
    const auto* box = gameObject().GetComponent<engine::ui::RectTransform>();
    engine::Vec2 local;
    // Without a box, or with a point that can't be mapped, the touch is refused.
    if (!box || !box->ScreenPointToLocalPoint(screenPoint, local)) return false;
    const engine::ui::Rect r = box->rect();
    const float radius = Radius > 0 ? Radius : std::min(r.width, r.height) / 2;
    const engine::Vec2 d = local - r.center();
    return d.x * d.x + d.y * d.y <= radius * radius;
}

}  // namespace game
