#pragma once

#include "engine/core/Math.h"

namespace engine {

// The size of the output in pixels, one per engine.
struct ScreenSize {
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
};

// The current engine's output size, for layout: set by its render step from the renderer, or by
// a headless run or a test. Screen points have their origin at the bottom-left, y up.
class Screen {
public:
    static constexpr int kDefaultWidth = ScreenSize::kDefaultWidth;
    static constexpr int kDefaultHeight = ScreenSize::kDefaultHeight;

    static int width();
    static int height();
    static void SetSize(int width, int height);
    // A point in pixels from the top-left (as the renderer and the camera give them) in screen
    // points, and back.
    static Vec2 FromTopLeft(Vec2 topLeftPixels) {
        return {topLeftPixels.x, static_cast<float>(height()) - topLeftPixels.y};
    }
    static Vec2 ToTopLeft(Vec2 screenPoint) { return FromTopLeft(screenPoint); }
};

}  // namespace engine
