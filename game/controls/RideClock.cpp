/*
 * Splits the seconds left into minute and second texts and prints the hundredths counter beside
 * them.
 */
#include "game/controls/RideClock.h"

#include <algorithm>
#include <cstdio>

namespace game {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr const char* kMinutesPadding = "        ";  // eight spaces

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

RideClockTexts FormatRideClock(float secondsLeft, float hundredths) {
    // Truncated before the split: 75.9 becomes 75, shown as 01 and 15, while -3.2 becomes 0.
    const int whole = std::max(0, static_cast<int>(secondsLeft));
    return {TwoDigits(whole / kSecondsPerMinute) + ":" + kMinutesPadding, TwoDigits(whole % kSecondsPerMinute) + ":",
            std::to_string(std::max(0, static_cast<int>(hundredths)))};
}

}  // namespace game
