#pragma once

#include "engine/core/Math.h"

namespace engine {

// The size of the output in pixels, for layout: set by the render step from its renderer, or by
// a headless run or a test. Screen points have their origin at the bottom-left, y up.
class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height);
    // A point in pixels from the top-left (as the renderer and the camera give them) in screen
    // points, and back.
    static Vec2 FromTopLeft(Vec2 topLeftPixels) {
        return {topLeftPixels.x, static_cast<float>(height_) - topLeftPixels.y};
    }
    static Vec2 ToTopLeft(Vec2 screenPoint) { return FromTopLeft(screenPoint); }

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace engine
