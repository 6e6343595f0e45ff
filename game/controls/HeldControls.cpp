/*
 * Feeds keyboard and controller input into the on-screen buttons, so that those stay the one way
 * to steer the bike. Each update merges both inputs into one set of flags and applies it, unless
 * takeOver is set, which then replaces them entirely.
 */
#include "game/controls/HeldControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/ControllerRiding.h"
#include "game/controls/SpeedUpBtn.h"

namespace game {

using engine::Input;

// Tests the button's centre alone: a button whose centre an active mask does not claim counts as
// free.
bool HeldControls::Covered(const engine::GameObject& button) const {
    for (const auto& mask : masks) {
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const auto* box = button.GetComponent<engine::ui::RectTransform>();
        if (box && mask->IsRaycastLocationValid(box->ScreenCenter())) return true;
    }
    return false;
}

void HeldControls::Apply(int source, const RidingControls& controls) {
    auto hold = [this, source](const engine::Handle<SpeedUpBtn>& button, bool held) {
        if (!button || !button->isActiveAndEnabled()) return;
        // Passed on every frame, also when false, so letting go of a key or a mask covering the
        // button ends this source's hold.
        button->Hold(source, held && !Covered(button->gameObject()));
    };
    hold(brake, controls.brake);
    hold(throttle, controls.throttle);
    hold(rotateCW, controls.rotateCW);
    hold(rotateCCW, controls.rotateCCW);
    // Nitro is a single click instead of a hold, so it goes through the button's own click event
    // and respects its interactable state.
    if (controls.nitro && nitroButton && nitroButton->activeInHierarchy() && !Covered(*nitroButton)) {
        auto* button = nitroButton->GetComponent<engine::ui::Button>();
        if (button && button->isActiveAndEnabled() && button->interactable()) button->onClick.Invoke();
    }
}

void HeldControls::Update() {
    if (takeOver) {
        takeOver(*this);
        return;
    }
    RidingControls c = ControllerRiding::From(Input::Controllers());
    c.brake = c.brake || Input::GetKey("a");
    c.throttle = c.throttle || Input::GetKey("d");
    c.rotateCW = c.rotateCW || Input::GetKey("w");
    c.rotateCCW = c.rotateCCW || Input::GetKey("s");
    c.nitro = c.nitro || Input::GetKeyDown("e");
    Apply(kKeysAndControllers, c);
}

}  // namespace game
