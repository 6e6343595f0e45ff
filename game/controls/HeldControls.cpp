#include "game/controls/HeldControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/controls/ControllerRiding.h"
#include "game/controls/SpeedUpBtn.h"

namespace game {

using engine::Input;

void HeldControls::Apply(int source, const RidingControls& controls) {
    auto hold = [source](const engine::Handle<SpeedUpBtn>& button, bool held) {
        if (button && button->isActiveAndEnabled()) button->Hold(source, held);
    };
    hold(brake, controls.brake);
    hold(throttle, controls.throttle);
    hold(rotateCW, controls.rotateCW);
    hold(rotateCCW, controls.rotateCCW);
    if (controls.nitro && nitroButton && nitroButton->activeInHierarchy()) {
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
