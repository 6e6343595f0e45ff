/*
 * Scrolls by changing the content's anchoredPosition, with edges measured in the viewport's own
 * space. OnBeginDrag stores the start points, OnDrag places the content from them, and LateUpdate
 * measures the speed during a drag, then glides or springs back once it ends. CalculateOffset
 * supplies the correction at the edges to both. Writes go through SetContentPosition, which holds
 * a switched-off axis still. LateUpdate also reports movement by comparing against
 * previousPosition_.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {
namespace {

// How the content follows a drag pulled past its edge: less and less the further it goes.
constexpr float kRubberBandFactor = 0.55f;
// Below this speed (canvas units per second) gliding stops.
constexpr float kRestSpeed = 1;
// How fast the measured drag speed follows the finger, per second.
constexpr float kDragVelocityFollow = 10;

// Gives the distance shown for a pull past the edge, with the sign of the pull and always short of
// viewSize. For a pull of 100 in a view of 500: 100 * 0.55 / 500 = 0.11, and (1 - 1 / 1.11) * 500
// is about 49.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * kRubberBandFactor / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return *v;
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    // Adds the missing component even from this const method, so callers can rely on getting a
    // reference.
    if (!own) own = &gameObject().AddComponent<RectTransform>();
    return *own;
}

// The content's box in the viewport's space; a box smaller than the viewport counts as the
// viewport's size, placed by the content's pivot, so short content rests at its pivot side.
Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    RectTransform& view = ViewRect();
    // Going through the screen corners makes the content's own scale and rotation count in its
    // bounds.
    auto corners = c->GetWorldCorners();
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (const Vec3& corner : corners) {
        Vec2 local;
        if (!view.ScreenPointToLocalPoint(corner.xy(), local)) return {};
        lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
        hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
    }
    const Vec2 viewSize = view.rect().size();
    for (int axis = 0; axis < 2; ++axis) {
        // Content 200 tall in a view of 500 misses 300. With pivot.y 1 all of it goes below, so
        // the top edge stays the one that is aligned.
        const float missing = Axis(viewSize, axis) - (Axis(hi, axis) - Axis(lo, axis));
        if (missing > 0) {
            const float p = Axis(c->pivot, axis);
            Axis(lo, axis) -= missing * p;
            Axis(hi, axis) += missing * (1 - p);
        }
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// Returns what must be added to a move by delta to close a gap at an edge. With the view's lower
// edge at -250 and the content's moved to -220, the offset is -30. ContentBounds is at least as
// large as the view, so gaps at both ends of an axis cannot occur together.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Rect view = ViewRect().rect();
    const Rect bounds = ContentBounds();
    const bool axisOn[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axisOn[axis]) continue;
        const float lo = Axis(bounds.min(), axis) + Axis(delta, axis);
        const float hi = Axis(bounds.max(), axis) + Axis(delta, axis);
        const float minOffset = Axis(view.min(), axis) - lo;
        const float maxOffset = Axis(view.max(), axis) - hi;
        if (minOffset < -0.001f) {
            Axis(offset, axis) = minOffset;
        } else if (maxOffset > 0.001f) {
            Axis(offset, axis) = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content) return {};
    const Rect view = ViewRect().rect();
    const Rect bounds = ContentBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = Axis(bounds.size(), axis) - Axis(view.size(), axis);
        // Nothing to scroll on this axis and no room to divide by, so the answer is just one end
        // or the other.
        if (room <= 0.001f) {
            Axis(out, axis) = Axis(view.min(), axis) > Axis(bounds.min(), axis) + 0.001f ? 1.0f : 0.0f;
        } else {
            // With a view of 500 and content of 1500 the room is 1000; a lower edge 250 below the
            // view's gives 0.25.
            Axis(out, axis) = (Axis(view.min(), axis) - Axis(bounds.min(), axis)) / room;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect view = ViewRect().rect();
    const Rect bounds = ContentBounds();
    Vec2 target = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float room = Axis(bounds.size(), axis) - Axis(view.size(), axis);
        // Solves normalizedPosition for the content's lower edge, then shifts by the difference
        // from where it is now. The input is not clamped, so values outside 0..1 place the content
        // past an edge.
        const float wantedMin = Axis(view.min(), axis) - Axis(position, axis) * room;
        Axis(target, axis) += wantedMin - Axis(bounds.min(), axis);
    }
    SetContentPosition(target);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, verticalNormalizedPosition()}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({horizontalNormalizedPosition(), y}); }

// LateUpdate blends the measured drag speed into velocity_, so clearing it keeps an earlier glide
// out of the new drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    // On failure dragging_ stays unset, and OnDrag ignores the moves that follow.
    if (!ViewRect().ScreenPointToLocalPoint(data.position, pointerStartLocal_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) return;
    Vec2 local;
    if (!ViewRect().ScreenPointToLocalPoint(data.position, local)) return;
    // Measured from the start of the drag, not summed step by step, so edge corrections do not
    // build up and the content returns with the finger.
    Vec2 position = contentStart_ + (local - pointerStartLocal_);
    // The bounds are those of the content's present place, so the move passed in must be relative
    // to it too.
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 viewSize = ViewRect().rect().size();
        // The offset has put the content exactly on the edge; subtracting a value of the same sign
        // lets it out again by the damped distance. A pull of 100 in a view of 500 ends about 49.5
        // past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Engine::Current().time().unscaledDeltaTime;
    const Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity_, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float& p = Axis(position, axis);
                // The spring updates speed in place, so a glide that crosses the edge carries its
                // speed into the spring-back.
                p = mathf::SmoothDamp(p, p + Axis(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < kRestSpeed) speed = 0;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed
                // of 1000 is about 367 after half a second and 135 after one.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < kRestSpeed) speed = 0;
                Axis(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            const Vec2 clamp = CalculateOffset(position - c->anchoredPosition());
            position += clamp;
            // Pressed against an end the content is at rest, not gliding into the wall.
            if (clamp.x != 0) velocity_.x = 0;
            if (clamp.y != 0) velocity_.y = 0;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // previousPosition_ still holds the last frame's place here, so this has to run before it
        // is updated below.
        const Vec2 measured = (c->anchoredPosition() - previousPosition_) / dt;
        // The cap stops a long frame from overshooting the measured speed: dt 0.05 blends half
        // way, 0.1 or more takes it whole.
        velocity_ = Vec2::Lerp(velocity_, measured, std::min(1.0f, dt * kDragVelocityFollow));
    }
    const Vec2 now = c->anchoredPosition();
    if (now != previousPosition_) {
        // Stored before the listeners run, so a move they make is noticed and reported on the next
        // LateUpdate.
        previousPosition_ = now;
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine::ui
