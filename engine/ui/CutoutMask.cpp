#include "engine/ui/CutoutMask.h"

namespace engine::ui {

std::optional<Rect> CutoutMask::HoleScreenRect() const {
    if (RectTransform* t = target.Get()) return t->ScreenRect();
    return hole_;
}

bool CutoutMask::InHole(Vec2 screenPoint) const {
    auto hole = HoleScreenRect();
    return hole && hole->Contains(screenPoint);
}

bool CutoutMask::IsRaycastLocationValid(Vec2 screenPoint) const { return HoleScreenRect() && !InHole(screenPoint); }

void CutoutMask::PopulateMesh(UiMesh& mesh) {
    Rect r = rectTransform().rect();
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, Color::White());
}

}  // namespace engine::ui
