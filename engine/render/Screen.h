#pragma once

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

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace engine
