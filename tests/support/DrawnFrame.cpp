#include "tests/support/DrawnFrame.h"

#include "engine/core/GameObject.h"
#include "engine/render/Drawable.h"

namespace support {

void PrepareForDraw(engine::GameObject& root) {
    for (engine::Drawable* d : root.GetComponentsInChildren<engine::Drawable>()) {
        if (d->isActiveAndEnabled()) d->PrepareForDraw();
    }
}

}  // namespace support
