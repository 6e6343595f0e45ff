#include "game/controls/HeldControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/controls/ControllerRiding.h"
#include "game/controls/SpeedUpBtn.h"

namespace game {

using engine::Input;

void HeldControls::Update() {
    const ControllerRiding pad = ControllerRiding::From(Input::Controllers());
    auto hold = [](const engine::Handle<SpeedUpBtn>& button, bool held) {
        if (button && button->isActiveAndEnabled()) button->Hold(kSource, held);
    };
    hold(brake, Input::GetKey("a") || pad.brake);
    hold(throttle, Input::GetKey("d") || pad.throttle);
    hold(rotateCW, Input::GetKey("w") || pad.rotateCW);
    hold(rotateCCW, Input::GetKey("s") || pad.rotateCCW);

    if ((Input::GetKeyDown("e") || pad.nitro) && nitroButton && nitroButton->activeInHierarchy()) {
        auto* button = nitroButton->GetComponent<engine::ui::Button>();
        if (button && button->isActiveAndEnabled() && button->interactable()) button->onClick.Invoke();
    }
}

}  // namespace game
