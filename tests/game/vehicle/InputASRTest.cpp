/*
 * Feeds on and off input to a smoother that ramps between two values and checks the value and
 * phase it ends in. The table runs each case through fixed steps of 0.01 s, while the other tests
 * time two thresholds and check the reset. Ramp times are for the full way between off and on, and
 * a ramp cut short is continued from the value it had reached.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/vehicle/InputASR.h"

using game::InputASR;
using Phase = InputASR::Phases;

namespace {

struct Step {
    bool on;
    float seconds;
};

// The first four numbers are the two end values and the full ramp times in seconds. The expected
// value and phase are those after the last step.
struct Case {
    std::string name;
    float off, on, attack, release;
    bool initiallyOn;
    std::vector<Step> steps;  // each advanced in frames of 0.01 s
    float value;
    Phase phase;
};

// GoogleTest finds this by its name and prints the case name in failure messages instead of the
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class InputASRTest : public ::testing::TestWithParam<Case> {};

TEST_P(InputASRTest, FollowsTheInput) {
    const Case& c = GetParam();
    InputASR asr(c.off, c.on, c.attack, c.release, c.initiallyOn);
    for (const Step& s : c.steps) {
        asr.On = s.on;
        // Adding 0.5 rounds to the nearest frame. Division in floats may give 24.999 for 0.25 s,
        // and a plain cast would then lose a frame.
        const int frames = static_cast<int>(s.seconds / 0.01f + 0.5f);
        for (int i = 0; i < frames; ++i) asr.Update(0.01f);
    }
    EXPECT_NEAR(asr.Value(), c.value, 1e-4f);
    EXPECT_EQ(asr.Phase(), c.phase);
}

// The value follows from time over ramp length: going from 2 to -2 in 0.4 s, 0.1 s covers a
// quarter of -4 and gives 1. The idle case releases for 0.31 s, one frame more than its ramp, so
// it does not hang on float rounding at the very end.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputASRTest,
    ::testing::Values(
        Case{"HalfwayUpTheAttack", 0, 1, 0.5f, 0.3f, false, {{true, 0.25f}}, 0.5f, Phase::Attack},
        Case{"HoldsTheOnValueAfterTheAttack", 0, 1, 0.5f, 0.3f, false, {{true, 0.6f}}, 1, Phase::Sustain},
        Case{"HalfwayDownTheRelease", 0, 1, 0.5f, 0.3f, false, {{true, 0.6f}, {false, 0.15f}}, 0.5f, Phase::Release},
        Case{"IdleAfterTheRelease", 0, 1, 0.5f, 0.3f, false, {{true, 0.6f}, {false, 0.31f}}, 0, Phase::Idle},
        // On for 0.2 s reaches 0.4; the release starts at that value, not at 1.
        Case{"ReleaseContinuesAnUnfinishedAttack",
             0,
             1,
             0.5f,
             0.5f,
             false,
             {{true, 0.2f}, {false, 0.1f}},
             0.2f,
             Phase::Release},
        Case{"AttackContinuesAnUnfinishedRelease",
             0,
             1,
             0.5f,
             0.5f,
             false,
             {{true, 0.2f}, {false, 0.1f}, {true, 0.1f}},
             0.4f,
             Phase::Attack},
        Case{"ZeroAttackJumpsToOn", 0, 1, 0, 0.3f, false, {{true, 0.01f}}, 1, Phase::Sustain},
        Case{"ZeroReleaseDropsToOff", 0, 1, 0.5f, 0, false, {{true, 0.1f}, {false, 0.01f}}, 0, Phase::Idle},
        Case{"OffAndOnValuesNeedNotBeZeroAndOne", 2, -2, 0.4f, 0.4f, false, {{true, 0.1f}}, 1, Phase::Attack},
        Case{"InitiallyOnStartsAtTheOnValue", 0, 1, 0.5f, 0.5f, true, {{true, 0.01f}}, 1, Phase::Sustain},
        Case{"InitiallyOnReleasesFromTheOnValue", 0, 1, 0.5f, 0.5f, true, {{false, 0.25f}}, 0.5f, Phase::Release}),
    [](const ::testing::TestParamInfo<Case>& tc) { return tc.param.name; });

// The brake stages of the bike hang on these two crossings of the 0.5 s smoother.
TEST(InputASRBrakeTest, BrakeSmootherPassesItsStagesOnTime) {
    InputASR brake(0, 1, 0.5f, 0, false);
    brake.On = true;
    // A value of -1 means not crossed yet, so only the first crossing is stored. On a ramp from 0
    // to 1 in 0.5 s, 0.15 is reached at 0.075 s and 0.3 at 0.15 s; the tolerance is just over one
    // step of 0.005 s.
    float t = 0, past015 = -1, past03 = -1;
    while (t < 0.5f) {
        brake.Update(0.005f);
        t += 0.005f;
        if (past015 < 0 && brake.Value() > 0.15f) past015 = t;
        if (past03 < 0 && brake.Value() > 0.3f) past03 = t;
    }
    EXPECT_NEAR(past015, 0.075f, 0.006f);
    EXPECT_NEAR(past03, 0.15f, 0.006f);
}

TEST(InputASRResetTest, ResetReturnsToTheInitialState) {
    InputASR off(0, 1, 0.3f, 0.3f, false);
    off.On = true;
    off.Update(0.1f);
    off.Reset();
    EXPECT_FALSE(off.On);
    EXPECT_EQ(off.Value(), 0);
    EXPECT_TRUE(off.IsIdle());
    // A fresh attack after the reset starts from zero, not from the interrupted ramp.
    off.On = true;
    // Half of the 0.3 s ramp gives 0.5. If the 0.1 s from before the reset still counted, the
    // value would be about 0.83.
    off.Update(0.15f);
    EXPECT_NEAR(off.Value(), 0.5f, 1e-4f);

    // For a smoother that starts on, the reset must go the other way: input on, full value and
    // Sustain, even though a release was under way.
    InputASR on(0, 1, 0.3f, 0.3f, true);
    on.On = false;
    on.Update(0.1f);
    on.Reset();
    EXPECT_TRUE(on.On);
    EXPECT_EQ(on.Value(), 1);
    EXPECT_EQ(on.Phase(), Phase::Sustain);
}

}  // namespace
