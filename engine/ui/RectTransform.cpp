/*
 * Turns anchors, pivot and sizeDelta into boxes by recursing up the parents, and writes the
 * resulting pivot position into the Transform. Pull and Push share anchoredPosition_ and
 * lastWritten_: Pull takes in what others did to the Transform, Push then overwrites it, so a
 * layout pass has to pull before it pushes. Methods that map to or from the screen run SyncChain
 * first, while rect() works from sizes and anchors alone and writes nothing.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 LerpEach(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::rect() const {
    Vec2 size = sizeDelta;
    // The anchored share of the parent is added to sizeDelta: with anchors 0 to 1, a parent 800
    // wide and sizeDelta.x -20, the box is 780 wide.
    if (const RectTransform* parent = parentRect()) size += Mul(anchorMax - anchorMin, parent->rect().size());
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Takes the point at the pivot's fraction of the anchor span, in the parent's pivot-relative
// space. For a parent 800 wide with pivot 0.5, anchors 0.25 to 0.75 and own pivot 0 give -400 +
// 0.25 * 800 = -200.
Vec2 RectTransform::AnchorReference(const RectTransform* parent) const {
    if (!parent) return {};
    Rect p = parent->rect();
    return p.min() + Mul(LerpEach(anchorMin, anchorMax, pivot), p.size());
}

void RectTransform::Pull() const {
    Vec3 local = transform().localPosition();
    // Any difference from the last written position is an outside move, such as a tween. Recording
    // it in lastWritten_ keeps a second Pull from adding it twice.
    Vec2 moved = local.xy() - lastWritten_;
    if (moved.x != 0 || moved.y != 0) {
        anchoredPosition_ += moved;
        lastWritten_ = local.xy();
    }
}

void RectTransform::Push() const {
    if (drivenByCanvas_) return;
    Vec2 target = anchoredPosition_ + AnchorReference(parentRect());
    Vec3 local = transform().localPosition();
    // Layout owns x and y only; z keeps whatever was set on the Transform.
    transform().SetLocalPosition({target, local.z});
    lastWritten_ = target;
}

void RectTransform::SyncChain() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    // The screen may have changed since the canvas last laid itself out.
    if (Canvas* root = chain.back()->gameObject().GetComponent<Canvas>()) root->FitToScreen();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Push would leave a canvas-driven box alone, but Pull would take its placement for an
        // outside move and add it to anchoredPosition_.
        if ((*it)->drivenByCanvas_) continue;
        (*it)->Pull();
        (*it)->Push();
    }
}

Vec2 RectTransform::anchoredPosition() const {
    if (!drivenByCanvas_) Pull();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Pull();
    anchoredPosition_ = position;
    Push();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta, pivot); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta, Vec2{1, 1} - pivot); }

// Moves the lower-left corner and holds the upper-right one. With position 10, sizeDelta 100 and
// pivot 0.5 the offsets are -40 and 60; setting -20 gives change 20, sizeDelta 80 and position 20,
// so the upper offset is still 60.
void RectTransform::SetOffsetMin(Vec2 offset) {
    Vec2 change = offset - offsetMin();
    sizeDelta -= change;
    SetAnchoredPosition(anchoredPosition() + Mul(change, Vec2{1, 1} - pivot));
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 change = offset - offsetMax();
    sizeDelta += change;
    SetAnchoredPosition(anchoredPosition() + Mul(change, pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize = parentRect() ? parentRect()->rect().size() : Vec2{};
    if (axis == Axis::Horizontal) {
        // The inverse of rect(): a size of 300 over half of an 800 wide parent needs sizeDelta.x =
        // 300 - 400 = -100.
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize.x;
    } else {
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize.y;
    }
    Push();
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    SyncChain();
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::ScreenRect() const {
    auto corners = GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vec2 RectTransform::ScreenCenter() const { return LocalPointToScreenPoint(rect().center()); }

bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& localPoint) const {
    SyncChain();
    // Solved in the screen plane alone, so a zero depth scale (common on interface tweens) is fine.
    const Transform& t = transform();
    Vec2 origin = t.TransformPoint({0, 0, 0}).xy();
    Vec2 ax = t.TransformPoint({1, 0, 0}).xy() - origin;
    Vec2 ay = t.TransformPoint({0, 1, 0}).xy() - origin;
    float det = Vec2::Cross(ax, ay);
    // The two axes are parallel or zero on screen, so no unique answer exists; localPoint is left
    // untouched.
    if (std::fabs(det) < 1e-12f) return false;
    Vec2 d = screenPoint - origin;
    // Cramer's rule for d = x * ax + y * ay. At scale 2, ax is (2, 0), ay is (0, 2) and det is 4,
    // so d = (10, 6) gives (20 / 4, 12 / 4) = (5, 3).
    localPoint = {Vec2::Cross(d, ay) / det, Vec2::Cross(ax, d) / det};
    return true;
}

Vec2 RectTransform::LocalPointToScreenPoint(Vec2 localPoint) const {
    SyncChain();
    return transform().TransformPoint(Vec3(localPoint, 0)).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

}  // namespace engine::ui
