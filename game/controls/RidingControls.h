#pragma once

namespace game {

// What a rider asks of the bike at a moment: the four driving buttons held, and a press of the
// nitro button. Fingers, keys, controllers and the autopilot all come down to this.
struct RidingControls {
    bool throttle = false;
    bool brake = false;
    bool rotateCW = false;   // nose down
    bool rotateCCW = false;  // nose up
    bool nitro = false;      // one press of the nitro button

    bool operator==(const RidingControls&) const = default;
};

}  // namespace game
