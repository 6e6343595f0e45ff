#pragma once

#include "game/controls/RidingControls.h"

namespace engine {
class GameControllerState;
}

namespace game {

// What the game controllers ask of the player's bike: the same flags the keyboard and the
// on-screen buttons set. Right trigger or A throttles, left trigger or B brakes, the left stick
// or the bumpers rotate (right and the right bumper clockwise, the nose going down), and a press
// of Y or X asks for nitro.
struct ControllerRiding {
    static constexpr float kTriggerPressed = 0.3f;  // share of a trigger's travel
    static constexpr float kStickTilted = 0.5f;     // share of the stick's travel from the centre

    // nitro: Y or X pressed this frame.
    static RidingControls From(const engine::GameControllerState& controllers);
};

}  // namespace game
