#include "game/replay/RideRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/controls/HeldControls.h"
#include "game/controls/SpeedUpBtn.h"

namespace game {

RideRecorder& RideRecorder::Attach() { return engine::GameObject::Create("RideRecorder").AddComponent<RideRecorder>(); }

void RideRecorder::FindPanel() {
    if (!panel_) panel_ = engine::FindObjectOfType<HeldControls>();
    if (!panel_ || nitroButton_ || !panel_->nitroButton) return;
    nitroButton_ = panel_->nitroButton;
    if (auto* button = nitroButton_->GetComponent<engine::ui::Button>()) {
        std::shared_ptr<bool> pressed = nitroPressed_;
        button->onClick.AddListener([pressed] { *pressed = true; });
    }
}

void RideRecorder::LateUpdate() {
    FindPanel();
    RidingControls held;
    if (panel_) {
        auto isHeld = [](const engine::Handle<SpeedUpBtn>& button) { return button && button->held(); };
        held.throttle = isHeld(panel_->throttle);
        held.brake = isHeld(panel_->brake);
        held.rotateCW = isHeld(panel_->rotateCW);
        held.rotateCCW = isHeld(panel_->rotateCCW);
    }
    held.nitro = *nitroPressed_;
    *nitroPressed_ = false;
    replay_.Append(held);
}

void RideRecorder::OnDestroy() {
    // The listener stays with the button; it only sets a flag nobody reads any more.
    nitroPressed_ = std::make_shared<bool>(false);
}

}  // namespace game
