/*
 * Makes sure a graphic has a RectTransform from Awake on, looks up its canvas through the
 * hierarchy and by default draws nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() { rectTransform(); }

RectTransform& Graphic::rectTransform() {
    RectTransform* r = gameObject().GetComponent<RectTransform>();
    if (!r) r = &gameObject().AddComponent<RectTransform>();
    return *r;
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void Graphic::PopulateMesh(UiMesh& /*mesh*/) {}

}  // namespace engine::ui
