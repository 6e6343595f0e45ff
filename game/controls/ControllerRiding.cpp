/*
 * Turns one frame of controller state into riding flags: throttle, brake and rotation stay set
 * while a trigger, the stick or a button is held, while nitro is set just in the frame of its
 * press.
 */
#include "game/controls/ControllerRiding.h"

#include "engine/input/GameControllers.h"

namespace game {

RidingControls ControllerRiding::From(const engine::GameControllerState& c) {
    RidingControls r;
    r.throttle = c.GetAxis("righttrigger") >= kTriggerPressed || c.GetButton("a");
    r.brake = c.GetAxis("lefttrigger") >= kTriggerPressed || c.GetButton("b");
    const float stick = c.GetAxis("leftx");
    r.rotateCW = stick >= kStickTilted || c.GetButton("rightshoulder");
    r.rotateCCW = stick <= -kStickTilted || c.GetButton("leftshoulder");
    r.nitro = c.GetButtonDown("y") || c.GetButtonDown("x");
    return r;
}

}  // namespace game
