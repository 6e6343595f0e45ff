#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& r = rectTransform();
    r.anchorMax = r.anchorMin;
    r.sizeDelta = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
}

void Image::PopulateMesh(UiMesh& mesh) {
    Rect r = rectTransform().rect();
    mesh.texture = sprite;
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, Color::White());
}

void RawImage::PopulateMesh(UiMesh& mesh) {
    Rect r = rectTransform().rect();
    mesh.texture = texture;
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, Color::White(),
                 uvRect.min(), uvRect.max());
}

}  // namespace engine::ui
