#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <SDL.h>

namespace app {
class WindowRide;
}
namespace engine {
class GameObject;
}

namespace support {

// Passes of the window loop for that much real time, each followed by a short sleep; every pass
// must succeed (the window stays open). For what is about the wall clock (time spent away).
void StepWindowFor(app::WindowRide& ride, std::chrono::milliseconds span,
                   std::chrono::milliseconds rest = std::chrono::milliseconds(5));

// Passes of the window loop until `done` holds or that much of the game's unscaled time has gone
// by: screens slide and count on game time, and a sanitised build paints some twenty times slower
// than the wall clock. A real-time cap keeps a stuck window from hanging the run. False when the
// time ran out or the window closed.
bool StepGameUntil(app::WindowRide& ride, const std::function<bool()>& done, double seconds);
void StepGameFor(app::WindowRide& ride, double seconds);

// The object at this path under the scene's "Canvas", or null; shown when active in the hierarchy.
engine::GameObject* OnCanvas(const std::string& path);
bool ShownOnCanvas(const std::string& path);

// Input as the window system delivers it. A click lands where the object is drawn; it and a
// pressed key are each followed by a tenth of a second of game time after going down and up.
void PushKey(SDL_Keycode key, bool down);
void PressKey(app::WindowRide& ride, SDL_Keycode key);
void ClickOnCanvas(app::WindowRide& ride, const std::string& path);

}  // namespace support
