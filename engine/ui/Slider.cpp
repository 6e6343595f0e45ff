/*
 * Holds a value within a range and shows it by moving the anchors of the fill and the handle.
 * Pointer input runs the other way, from a screen point to a fraction to a value, and ends in Set
 * like the other setters.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    // The limits may be given in reverse, while std::clamp needs them in order.
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    float v = std::clamp(value, low, high);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    // Stored and drawn before the event, so listeners already read the new value.
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        float& start = horizontal ? lo.x : lo.y;
        float& end = horizontal ? hi.x : hi.y;
        if (reversed) {
            // At 0.25 from right to left, the fill covers 0.75 to 1 and the handle sits at 0.75.
            start = 1 - n;
        } else {
            end = n;
        }
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reversed ? 1 - n : n;
        handle->anchorMin = horizontal ? Vec2{at, 0} : Vec2{0, at};
        handle->anchorMax = horizontal ? Vec2{at, 1} : Vec2{1, at};
    }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    // The fill's anchors are fractions of its parent, so measuring there makes the fill end under
    // the pointer.
    RectTransform* area = fillRect ? fillRect->parentRect() : nullptr;
    if (!area) area = gameObject().GetComponent<RectTransform>();
    Vec2 local;
    if (!area || !area->ScreenPointToLocalPoint(screenPoint, local)) return;
    Rect r = area->rect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float span = horizontal ? r.width : r.height;
    if (span <= 0) return;
    float n = std::clamp(horizontal ? (local.x - r.xMin()) / span : (local.y - r.yMin()) / span, 0.0f, 1.0f);
    // In a reversed slider 200 wide, a point 50 from the left gives 0.25, which becomes 0.75.
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine::ui
