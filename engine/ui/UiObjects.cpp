/*
 * Builds the game objects for root canvases and child rectangles, returning the component a caller
 * goes on to set up.
 */
#include "engine/ui/UiObjects.h"

#include <utility>

namespace engine::ui {

Canvas& CreateCanvas(std::string name, int sortingOrder) {
    GameObject& object = GameObject::Create(std::move(name));
    object.AddComponent<RectTransform>();
    object.AddComponent<CanvasScaler>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    // Laid out here, so the caller receives a canvas that has had its first layout.
    canvas.Layout();
    return canvas;
}

RectTransform& CreateRect(std::string name, Transform& parent, Vec2 size) {
    RectTransform& rect = GameObject::Create(std::move(name), &parent).AddComponent<RectTransform>();
    rect.sizeDelta = size;
    return rect;
}

}  // namespace engine::ui
