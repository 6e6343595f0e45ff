#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

// Lets the player drag an interface box around: while dragged, `target` keeps the place under the
// pointer where the drag took hold of it.
class Drag : public engine::Component,
             public engine::ui::IBeginDragHandler,
             public engine::ui::IDragHandler,
             public engine::ui::IEndDragHandler {
public:
    engine::Handle<engine::ui::RectTransform> target;  // this object's box when empty
    engine::Vec2 offset;  // from the pointer to the target's anchored position, canvas units

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

private:
    engine::ui::RectTransform* Target() const;
    // The pointer in the target's parent box, which its anchored position is measured in.
    bool PointerInParent(engine::Vec2 screenPoint, engine::Vec2& local) const;
};

}  // namespace game
