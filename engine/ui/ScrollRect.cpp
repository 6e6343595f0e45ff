#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return *v;
    return *gameObject().GetComponent<RectTransform>();
}

Vec2 ScrollRect::CalculateOffset(Vec2 /*delta*/) const { return {}; }
void ScrollRect::SetContentPosition(Vec2 position) {
    if (RectTransform* c = content.Get()) c->SetAnchoredPosition(position);
}
Vec2 ScrollRect::normalizedPosition() const { return {}; }
void ScrollRect::SetNormalizedPosition(Vec2 /*position*/) {}
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, verticalNormalizedPosition()}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({horizontalNormalizedPosition(), y}); }
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) { velocity_ = {}; }
void ScrollRect::OnBeginDrag(PointerEventData& /*data*/) { dragging_ = true; }
void ScrollRect::OnDrag(PointerEventData& /*data*/) {}
void ScrollRect::OnEndDrag(PointerEventData& /*data*/) { dragging_ = false; }
void ScrollRect::LateUpdate() {}

}  // namespace engine::ui
