#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class SpeedUpBtn;

// On the controls panel: the desktop keys (D throttle, A brake, W and S rotate, E nitro) and the
// game controllers press the on-screen buttons, so the ride's flags, sounds, the chase start and
// the flip counts follow them exactly as they follow fingers. Hidden buttons take nothing.
class HeldControls : public engine::Component {
public:
    // Below the mouse (-1) and the fingers (0 up): a source no pointer uses.
    static constexpr int kSource = -100;

    engine::Handle<SpeedUpBtn> throttle, brake, rotateCW, rotateCCW;
    engine::Handle<engine::GameObject> nitroButton;

protected:
    void Update() override;
};

}  // namespace game
