#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

// The box of an interface object, laid out in its parent's box by anchors, pivot and size, in
// canvas units (reference pixels). The object's Transform carries the result: its local position
// is the pivot relative to the parent's pivot, so rotations, scales and local-position tweens
// work on interface objects too; a move of the Transform is folded back into anchoredPosition.
// World space for interface objects is screen pixels, origin bottom-left, y up.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // Normalised corners of the parent box the anchors sit at; equal corners anchor to a point.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // Normalised point of this box that the position refers to and that it scales and turns about.
    Vec2 pivot{0.5f, 0.5f};
    // Size minus the anchored span of the parent: the plain size when the anchors meet.
    Vec2 sizeDelta{100, 100};

    // The pivot relative to the anchor reference point, in canvas units.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors and offsets that fill the parent: full-screen panels.
    void StretchToParent();

    // The box in its own space, relative to the pivot (x, y is the lower-left corner).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // World (screen-pixel) corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The screen-pixel bounds of the world corners.
    Rect ScreenRect() const;
    Vec2 ScreenCenter() const;
    // Whether a screen point lies in the box, turned and scaled as drawn.
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // The screen point in this box's own space (relative to the pivot); false when the box is
    // flattened so the point cannot be mapped.
    bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& localPoint) const;
    // A point of this box's own space (relative to the pivot) on the screen.
    Vec2 LocalPointToScreenPoint(Vec2 localPoint) const;

    // The nearest parent with a RectTransform; nullptr at the root.
    RectTransform* parentRect() const;
    // The canvas this box draws on (the nearest ancestor canvas, this object included).
    Canvas* canvas() const;

    // Writes the layout into the Transform, parents first. The canvas does it each frame; the
    // getters above do it for their own chain.
    void SyncChain() const;

private:
    friend class Canvas;
    // Folds an outside move of the Transform into anchoredPosition_.
    void Pull() const;
    // Writes the pivot position relative to the parent's pivot into the Transform.
    void Push() const;
    Vec2 AnchorReference(const RectTransform* parent) const;

    mutable Vec2 anchoredPosition_{};
    mutable Vec2 lastWritten_{};
    // The canvas root: sized and placed by its Canvas, not by anchors.
    bool drivenByCanvas_ = false;
};

}  // namespace engine::ui
