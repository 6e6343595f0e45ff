/*
 * Prepares drawables outside a real draw, either under one root or across the engine.
 */
#include "tests/support/DrawnFrame.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Drawable.h"

namespace support {

void PrepareForDraw(engine::GameObject& root) {
    for (engine::Drawable* d : root.GetComponentsInChildren<engine::Drawable>()) {
        if (d->isActiveAndEnabled()) d->PrepareForDraw();
    }
}

void PrepareForDraw() {
    // The list is complete before the first one is prepared, so a drawable enabled during the loop
    // is not visited.
    std::vector<engine::Drawable*> drawables;
    engine::Drawable::CollectEnabled(drawables);
    for (engine::Drawable* d : drawables) d->PrepareForDraw();
}

}  // namespace support
