#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A root object with a RectTransform, a Canvas and a CanvasScaler from the 1920 × 1080 reference.
Canvas& CreateCanvas(std::string name, int sortingOrder = 0);
// A child object with a RectTransform of the given size, anchored at its parent's centre.
RectTransform& CreateRect(std::string name, Transform& parent, Vec2 size = {100, 100});

}  // namespace engine::ui
