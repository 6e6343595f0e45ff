#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/controls/RidingControls.h"

namespace engine {
class GameObject;
namespace ui {
class CutoutMask;
}
}  // namespace engine

namespace game {

class SpeedUpBtn;

// On the controls panel: everything that rides without a finger presses the on-screen buttons,
// so the ride's flags, sounds, the chase start and the flip counts follow it exactly as they follow
// fingers. The desktop keys (D throttle, A brake, W and S rotate, E nitro) and the game
// controllers are read here each frame; the autopilot hands in its own. Hidden buttons take nothing.
class HeldControls : public engine::Component {
public:
    // Sources below the mouse (-1) and the fingers (0 up), so no pointer shares them.
    static constexpr int kKeysAndControllers = -100;
    static constexpr int kAutopilot = -101;
    static constexpr int kReplay = -102;

    engine::Handle<SpeedUpBtn> throttle, brake, rotateCW, rotateCCW;
    engine::Handle<engine::GameObject> nitroButton;
    // Masks that, while up, leave only their hole to press (the tutorial's): a button they cover
    // takes no press from keys, controllers or the autopilot either.
    std::vector<engine::Handle<engine::ui::CutoutMask>> masks;

    // Holds or lets go of each driving button for the source, and taps nitro when asked.
    void Apply(int source, const RidingControls& controls);
    // While set, it is called instead of reading the keys and controllers (a replay plays).
    std::function<void(HeldControls&)> takeOver;

protected:
    void Update() override;

private:
    bool Covered(const engine::GameObject& button) const;
};

}  // namespace game
