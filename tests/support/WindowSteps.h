#pragma once

#include <chrono>

namespace app {
class WindowRide;
}

namespace support {

// Passes of the window loop for that much real time, each followed by a short sleep; every pass
// must succeed (the window stays open).
void StepWindowFor(app::WindowRide& ride, std::chrono::milliseconds span,
                   std::chrono::milliseconds rest = std::chrono::milliseconds(5));

}  // namespace support
