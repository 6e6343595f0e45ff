#include "tests/support/WindowSteps.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/WindowApp.h"

namespace support {

void StepWindowFor(app::WindowRide& ride, std::chrono::milliseconds span, std::chrono::milliseconds rest) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        ASSERT_TRUE(ride.Step());
        std::this_thread::sleep_for(rest);
    }
}

}  // namespace support
