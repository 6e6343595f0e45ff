#pragma once

#include <string>

namespace game {

// The three texts of the ride clock: "MM:" padded with eight spaces (the seconds text sits over
// the padding), "SS:" and the hundredths counter.
struct RideClockTexts {
    std::string minutes;
    std::string seconds;
    std::string hundredths;
};

// The clock for that many seconds left and that hundredths counter. Seconds are truncated toward
// zero; a clock past zero shows zero.
RideClockTexts FormatRideClock(float secondsLeft, float hundredths);

}  // namespace game
