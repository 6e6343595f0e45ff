#include "engine/render/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    // A minimised window reports zero: keep the last real size so layout never divides by it.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

}  // namespace engine
