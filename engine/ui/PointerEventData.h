#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {

// What a handler learns about one pointer (the mouse or one finger). Positions are screen pixels,
// origin bottom-left, y up.
struct PointerEventData {
    // The mouse is -1; fingers count up from 0 in the order they touched.
    int pointerId = -1;
    Vec2 position;
    // Movement since the previous event of this pointer.
    Vec2 delta;
    Vec2 pressPosition;
    bool dragging = false;
    // Cleared when a drag takes the pointer over: no click follows then.
    bool eligibleForClick = false;
    // The object under the pointer that was hit (the raycast target itself).
    Handle<GameObject> pointerCurrentRaycast;
    // The object that took the press, the one that takes drags, the one the pointer is over.
    Handle<GameObject> pointerPress;
    Handle<GameObject> pointerDrag;
    Handle<GameObject> pointerEnter;
};

}  // namespace engine::ui
