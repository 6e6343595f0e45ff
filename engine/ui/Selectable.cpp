/*
 * Tracks presses and hovering from pointer events and recolours the target graphic through
 * ApplyTint after each state change. ApplyTint picks one tint by rank: disabled, then pressed,
 * then hovered, then normal.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    // Forgets held pointers, so the widget does not come back looking pressed if their release is
    // missed.
    pressCount_ = 0;
    hovered_ = false;
    ApplyTint();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) pressCount_ = 0;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    if (!IsInteractable()) return;
    ++pressCount_;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    // A release can arrive for a press that was refused or already cleared; a negative count would
    // hide the next press.
    if (pressCount_ > 0) --pressCount_;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
    hovered_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic ? targetGraphic.Get() : gameObject().GetComponent<Graphic>();
    if (!graphic) return;
    if (transition == Transition::None) {
        graphic->tint = Color::White();
    } else if (!interactable_) {
        graphic->tint = colors.disabledColor;
    } else if (pressCount_ > 0) {
        graphic->tint = colors.pressedColor;
    } else if (hovered_) {
        graphic->tint = colors.highlightedColor;
    } else {
        graphic->tint = colors.normalColor;
    }
}

}  // namespace engine::ui
