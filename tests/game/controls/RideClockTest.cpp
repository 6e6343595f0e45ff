/*
 * Checks two plain functions against tables, without an engine or a scene: the time limit for a
 * level and mode, and the three texts of the ride clock.
 */
#include <gtest/gtest.h>

#include "game/controls/RideClock.h"
#include "game/controls/RideTimeLimits.h"

namespace {

struct LimitCase {
    int level;
    bool battle;
    float seconds;
};

TEST(RideTimeLimitTest, LimitsByLevelAndMode) {
    // The levels sit on both sides of each change, such as 10 and 11, or 72, 73 and 74. Level 73
    // appears in both modes to show that a battle overrides its own limit.
    const LimitCase cases[] = {
        {1, false, 60},  {10, false, 60},  {11, false, 90},   {72, false, 90}, {73, false, 110}, {74, false, 90},
        {75, false, 90}, {76, false, 105}, {100, false, 105}, {1, true, 120},  {73, true, 120},  {99, true, 120},
    };
    for (const LimitCase& c : cases) {
        EXPECT_EQ(game::RideTimeLimit(c.level, c.battle), c.seconds) << "level " << c.level << " battle " << c.battle;
    }
}

struct ClockCase {
    float secondsLeft;
    float hundredths;
    const char* minutes;
    const char* seconds;
    const char* hundredthsText;
};

TEST(RideClockTest, FormatsMinutesSecondsAndHundredths) {
    // Fractions are cut, not rounded: 119.9 gives 01: and 59:, and 42.7 gives 42. Seconds are
    // padded to two digits but hundredths are not, and a negative time reads as zero.
    const ClockCase cases[] = {
        {120, 99, "02:        ", "00:", "99"},   {119.9f, 42.7f, "01:        ", "59:", "42"},
        {60, 5, "01:        ", "00:", "5"},      {59.99f, 0.5f, "00:        ", "59:", "0"},
        {10.5f, 10, "00:        ", "10:", "10"}, {9.9f, 99, "00:        ", "09:", "99"},
        {0.4f, 1, "00:        ", "00:", "1"},    {-0.3f, 1, "00:        ", "00:", "1"},
        {-2.5f, 1, "00:        ", "00:", "1"},
    };
    for (const ClockCase& c : cases) {
        game::RideClockTexts t = game::FormatRideClock(c.secondsLeft, c.hundredths);
        EXPECT_EQ(t.minutes, c.minutes) << c.secondsLeft;
        EXPECT_EQ(t.seconds, c.seconds) << c.secondsLeft;
        EXPECT_EQ(t.hundredths, c.hundredthsText) << c.hundredths;
    }
}

}  // namespace
