#include "engine/render/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

int Screen::width() { return Engine::Current().screen().width; }
int Screen::height() { return Engine::Current().screen().height; }

void Screen::SetSize(int width, int height) {
    // A minimised window reports zero: keep the last real size so layout never divides by it.
    if (width <= 0 || height <= 0) return;
    ScreenSize& size = Engine::Current().screen();
    size.width = width;
    size.height = height;
}

}  // namespace engine
