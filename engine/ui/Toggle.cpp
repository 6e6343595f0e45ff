/*
 * Keeps a switch's value and its graphic in step, whether a click, code or Start sets them.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::Start() { ShowGraphic(); }

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // Value and graphic change first, so listeners see the new state.
    isOn_ = on;
    ShowGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine::ui
