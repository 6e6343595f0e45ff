/*
 * Moves an interface box with the pointer, working in the coordinates of the box's parent. The
 * start of a drag stores the gap between pointer and box, each move adds that gap to the new
 * pointer position, and the end clears it.
 */
#include "game/controls/Drag.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::ui::RectTransform* Drag::Target() const {
    return target ? target.Get() : gameObject().GetComponent<engine::ui::RectTransform>();
}

bool Drag::PointerInParent(engine::Vec2 screenPoint, engine::Vec2& local) const {
    engine::ui::RectTransform* box = Target();
    engine::ui::RectTransform* parent = box ? box->parentRect() : nullptr;
    return parent && parent->ScreenPointToLocalPoint(screenPoint, local);
}

void Drag::OnBeginDrag(engine::ui::PointerEventData& data) {
    // Where the finger came down, not where the drag was recognised: the box must not lag behind.
    engine::Vec2 local;
    // Success here implies that Target() is not null. With the box at x 30 and the press at x 10,
    // offset is 20, so a move to x 15 puts the box at 35.
    if (PointerInParent(data.pressPosition, local)) offset = Target()->anchoredPosition() - local;
}

void Drag::OnDrag(engine::ui::PointerEventData& data) {
    engine::Vec2 local;
    if (PointerInParent(data.position, local)) Target()->SetAnchoredPosition(local + offset);
}

void Drag::OnEndDrag(engine::ui::PointerEventData& /*data*/) { offset = {}; }

}  // namespace game
