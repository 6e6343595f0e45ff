#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Graphic;
class RectTransform;

// Scales a screen-space canvas from a reference resolution: one canvas unit is one reference
// pixel, whatever the screen. matchWidthOrHeight 0 follows the width, 1 the height, between
// blends the two on a log scale (so halving and doubling balance).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;
    // Used by ConstantPixelSize.
    float scaleFactor = 1;

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFor(float screenWidth, float screenHeight) const;
};

// A screen-space interface surface. Its object's RectTransform covers the screen; everything
// under it is drawn in hierarchy order (later siblings on top) and canvases by sortingOrder
// (higher on top). A canvas under another canvas is part of that canvas.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    // Screen pixels per canvas unit (from a CanvasScaler on this object, else 1).
    float scaleFactor() const;
    // The canvas size in canvas units for the current screen.
    Vec2 size() const;
    bool isRootCanvas() const;
    RectTransform& rectTransform() const;

    // Fits the root box to the screen, runs the layout groups and writes every box into its
    // Transform. The event system and the overlay call it each frame before using the boxes.
    void Layout();
    // Just the root box: placed and scaled to the current screen.
    void FitToScreen();
    // The enabled graphics on active objects, in drawing order.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    // Active, enabled root canvases of the current engine, bottom first (by sortingOrder, then
    // creation order).
    static std::vector<Canvas*> ActiveRootCanvases();

protected:
    void Awake() override;
};

}  // namespace engine::ui
