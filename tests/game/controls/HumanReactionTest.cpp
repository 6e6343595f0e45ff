/*
 * Feeds throttle and nitro intentions to HumanReaction frame by frame and looks at when the
 * controls it returns change. Measure turns one press and release into two delays, which the tests
 * hold against the settings, between seeds and for an intention of one frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/controls/HumanReaction.h"

namespace game {
namespace {

constexpr float kFrame = 1 / 60.f;

RidingControls Throttle(bool on) {
    RidingControls c;
    c.throttle = on;
    return c;
}

// When the hands first press the throttle after the rider means it at `from`, and let it go after
// he stops meaning it `hold` seconds later: seconds after each, or -1 if never.
struct Timing {
    float press = -1, release = -1;
};
Timing Measure(HumanReaction& hands, float hold, float from = 0) {
    Timing timing;
    // Two seconds past the end of the intention leave room for a late release; one later still is
    // reported as -1.
    for (float t = from; t < from + hold + 2; t += kFrame) {
        const bool meant = t < from + hold;
        const bool held = hands.Press(Throttle(meant), t).throttle;
        if (held && timing.press < 0) timing.press = t - from;
        // A release counts only once a press was seen, and is timed from the end of the intention:
        // with `from` 4 and `hold` 1, letting go at 5.2 gives 0.2.
        if (!held && timing.press >= 0 && timing.release < 0) timing.release = t - (from + hold);
    }
    return timing;
}

TEST(HumanReaction, PressesAndLetsGoAReactionTimeLater) {
    const HumanReaction::Settings s;
    HumanReaction hands(7);
    for (int i = 0; i < 20; ++i) {
        // Starts lie 4 seconds apart and a measurement covers 3, so the times given to these hands
        // never run backwards.
        const Timing timing = Measure(hands, 1, static_cast<float>(i) * 4);
        EXPECT_GE(timing.press, s.reactionSeconds - s.spreadSeconds - kFrame) << i;
        EXPECT_LE(timing.press, s.reactionSeconds + s.spreadSeconds + kFrame) << i;
        EXPECT_GE(timing.release, s.reactionSeconds - s.spreadSeconds - kFrame) << i;
        EXPECT_LE(timing.release, s.reactionSeconds + s.spreadSeconds + kFrame) << i;
    }
}

TEST(HumanReaction, TheSameSeedRidesTheSameAndAnotherDiffers) {
    auto presses = [](std::uint64_t seed) {
        HumanReaction hands(seed);
        std::vector<float> out;
        out.reserve(10);
        for (int i = 0; i < 10; ++i) out.push_back(Measure(hands, 0.5f, static_cast<float>(i) * 3).press);
        return out;
    };
    EXPECT_EQ(presses(3), presses(3));
    EXPECT_NE(presses(3), presses(4));
}

TEST(HumanReaction, AFlickIsStillAFingersPressAndNitroIsTappedOnce) {
    HumanReaction hands(1);
    const Timing flick = Measure(hands, kFrame);
    ASSERT_GE(flick.press, 0) << "a change the rider meant for one frame still reaches the button";
    // The release is timed from the end of the one-frame intention and the press from its start;
    // adding kFrame gives both the same origin, so the difference is how long the button was held.
    EXPECT_GE(flick.release + kFrame - flick.press, HumanReaction::Settings{}.shortestPress - 2 * kFrame);

    HumanReaction nitro(1);
    RidingControls tap;
    tap.nitro = true;
    int taps = 0;
    for (float t = 0; t < 1; t += kFrame) taps += nitro.Press(t == 0 ? tap : RidingControls{}, t).nitro;
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace game
