/*
 * Passes a click on to onClick, or drops it while not interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& /*data*/) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
