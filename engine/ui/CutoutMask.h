#pragma once

#include <optional>

#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A dim over its whole box with a hole cut around a target. Pointer hits on the dim are taken
// (and stop there); hits in the hole fall through to what lies below, so only the target can be
// touched. Without a target or a hole it draws the full dim and lets every hit through.
class CutoutMask : public Graphic, public ICanvasRaycastFilter {
public:
    enum class HoleShape { Rectangle, Circle };

    // The hole follows this box's screen bounds each frame.
    Handle<RectTransform> target;
    HoleShape holeShape = HoleShape::Rectangle;
    // Grows the hole beyond the target on every side, canvas units.
    float holePadding = 0;
    // Multiplies the hole about its centre: a hole that closes in on its target.
    float holeScale = 1;

    CutoutMask() { color = Color{0, 0, 0, kDefaultDimAlpha}; }

    // A hole at a fixed screen rectangle, when there is no target.
    void SetHole(Rect screenRect) { hole_ = screenRect; }
    void ClearHole() { hole_.reset(); }
    // The hole in screen pixels as drawn now, if any.
    std::optional<Rect> HoleScreenRect() const;
    // Whether a screen point is inside the hole.
    bool InHole(Vec2 screenPoint) const;

    bool IsRaycastLocationValid(Vec2 screenPoint) const override;
    void PopulateMesh(UiMesh& mesh) override;

    static constexpr float kDefaultDimAlpha = 0.6f;

private:
    std::optional<Rect> hole_;
};

}  // namespace engine::ui
