/*
 * Feeds handmade SDL events to the controller adapter and reads the outcome through the engine's
 * input after a frame, so no real device is needed. The adapter also serves as the vibration
 * backend for as long as it exists, which the second test checks by ending its scope before the
 * engine's.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Haptics.h"
#include "engine/input/Input.h"
#include "engine/input/SdlGameControllers.h"

using namespace engine;

namespace {

// The event starts zeroed, so the fields not set here hold no stray values.
SDL_Event ButtonEvent(int which, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event AxisEvent(int which, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

TEST(SdlGameControllersTest, PassesButtonsAndAxesOnBySdlsNamesAndLetsGoOnRemoval) {
    Engine engine;
    SdlGameControllers controllers(engine.input());
    EXPECT_TRUE(controllers.HandleEvent(ButtonEvent(4, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)));
    EXPECT_TRUE(controllers.HandleEvent(AxisEvent(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)));
    EXPECT_TRUE(controllers.HandleEvent(AxisEvent(4, SDL_CONTROLLER_AXIS_LEFTX, -32768)));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // The result tells whether the event was one for controllers; a key press is left to others.
    EXPECT_FALSE(controllers.HandleEvent(key));
    engine.RunFrame(0.02f);
    // Held by reference, so the checks after the removal see the state of the later frame.
    const GameControllerState& seen = Input::Controllers();
    EXPECT_TRUE(seen.GetButton("rightshoulder"));
    EXPECT_FLOAT_EQ(seen.GetAxis("righttrigger"), 1);
    // -32768 / 32767 is slightly below -1.
    EXPECT_FLOAT_EQ(seen.GetAxis("leftx"), -1) << "SDL's lowest value is clamped to the range";

    // No release events are sent first: removal alone has to let go of the held button and the
    // trigger.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 4;
    EXPECT_TRUE(controllers.HandleEvent(removed));
    engine.RunFrame(0.02f);
    EXPECT_FALSE(seen.GetButton("rightshoulder"));
    EXPECT_FLOAT_EQ(seen.GetAxis("righttrigger"), 0);
}

TEST(SdlGameControllersTest, RumblesForTheHapticsHookWhileItLives) {
    Engine engine;
    {
        // Declared after the engine whose input it uses, and destroyed before it.
        SdlGameControllers controllers(engine.input());
        EXPECT_TRUE(Haptics::HasBackend());
        Haptics::Vibrate(300);  // nothing plugged in: nothing to rumble, nothing breaks
        EXPECT_EQ(controllers.OpenCount(), 0);
    }
    EXPECT_FALSE(Haptics::HasBackend());
}

}  // namespace
