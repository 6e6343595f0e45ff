/*
 * Fits root canvases to the screen and turns their boxes into transforms. The scale factor ties it
 * together: it divides the screen size to give the canvas size in units, and is then the root's
 * local scale, so the two multiply back to exactly the screen. Layout must go from the root box to
 * the grids and then to the other boxes, since each step builds on the one before.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Blends the two ratios as powers of two. For a 1920x1080 reference on a 3840x1080 screen the logs
// are 1 and 0: match 0 gives 2, match 1 gives 1, and match 0.5 gives 2^0.5, about 1.41. Sizes of
// zero or less have no usable logarithm and give 1.
float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    float logWidth = std::log2(screenWidth / referenceResolution.x);
    float logHeight = std::log2(screenHeight / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Awake() {
    rectTransform();
    FitToScreen();
}

// Adds the component when it is absent, which is why Awake calls this and ignores the result.
RectTransform& Canvas::rectTransform() const {
    RectTransform* r = gameObject().GetComponent<RectTransform>();
    if (!r) r = &gameObject().AddComponent<RectTransform>();
    return *r;
}

// A disabled canvas above still counts, so disabling a parent canvas does not make its child a
// root.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

// A nested canvas takes the factor of the root above it and ignores any scaler of its own. The
// recursion goes one level deep, because the canvas it calls is a root.
float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        for (const Transform* t = transform().parent(); t; t = t->parent()) {
            if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return c->scaleFactor();
        }
    }
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) : 1;
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    RectTransform& root = rectTransform();
    // Keeps the last loop of Layout from pulling and pushing this box over the values set here.
    root.drivenByCanvas_ = true;
    const float s = scaleFactor();
    root.anchorMin = root.anchorMax = root.pivot = {0.5f, 0.5f};
    root.sizeDelta = size();
    root.anchoredPosition_ = {};
    transform().SetLocalPosition({Screen::width() * 0.5f, Screen::height() * 0.5f, 0});
    transform().SetLocalRotation(Quat::Identity());
    transform().SetLocalScale({s, s, 1});
}

void Canvas::Layout() {
    FitToScreen();
    for (GridLayoutGroup* grid : gameObject().GetComponentsInChildren<GridLayoutGroup>()) {
        if (grid->enabled()) grid->Apply();
    }
    for (RectTransform* r : gameObject().GetComponentsInChildren<RectTransform>()) {
        if (r->drivenByCanvas_) continue;
        r->Pull();
        r->Push();
    }
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    out.clear();
    for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>()) {
        if (g->enabled()) out.push_back(g);
    }
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : FindObjectsOfType<Canvas>()) {
        if (c->enabled() && c->isRootCanvas()) out.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine::ui
