#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/controls/AutopilotBrain.h"

namespace game {
namespace {

using engine::Vec2;
using Terrain = AutopilotBrain::Terrain;

constexpr float kFrame = 1 / 60.f;

float Flat(float) { return 0; }

// Level ground that ends at a lip 2 m up a 20-degree kicker, a 12 m table after it, then a drop
// far down: slow enough, a jump lands on the table; too fast, it flies off the end.
float KickerToTable(float x) {
    if (x < 14.5f) return 0;
    if (x < 20) return (x - 14.5f) * 0.364f;
    if (x < 32) return 2;
    return -15;
}

AutopilotSense OnTheGround(float x, float speed, float pitch = 0) {
    AutopilotSense s;
    s.position = {x, 1};
    s.velocity = {speed, 0};
    s.pitch = pitch;
    s.frontOnGround = s.backOnGround = true;
    return s;
}

AutopilotSense InTheAir(float height, float pitch, float angularVelocity = 0) {
    AutopilotSense s;
    s.position = {0, height};
    s.velocity = {10, 0};
    s.pitch = pitch;
    s.angularVelocity = angularVelocity;
    return s;
}

TEST(AutopilotBrainForecast, FindsWhereAndWhenTheTyresMeetTheGround) {
    // From 10 m with 10 m/s across: the tyres (1 m below the frame) touch after sqrt(2 * 9 / g) s.
    const auto landing = AutopilotBrain::ForecastLanding({0, 10}, {10, 0}, Flat);
    ASSERT_TRUE(landing.found);
    EXPECT_NEAR(landing.time, std::sqrt(18 / AutopilotBrain::kGravity), AutopilotBrain::kForecastStep);
    EXPECT_NEAR(landing.x, 10 * landing.time, 0.01);
    EXPECT_NEAR(landing.slope, 0, 0.01);

    // Over a bottomless gap there is nothing to land on.
    EXPECT_FALSE(AutopilotBrain::ForecastLanding({0, 10}, {10, 0}, [](float) { return NAN; }).found);
}

struct AirCase {
    std::string name;
    float pitch, angularVelocity;
    bool cw, ccw;
};

class AutopilotBrainInAir : public ::testing::TestWithParam<AirCase> {};

// Short of a flip, it turns the bike toward the landing slope (plus a little nose up) and leaves a
// bike alone that will get there by itself.
TEST_P(AutopilotBrainInAir, LinesTheBikeUpForTheLanding) {
    const AirCase& c = GetParam();
    AutopilotBrain brain;
    const RidingControls out = brain.Decide(InTheAir(4, c.pitch, c.angularVelocity), Flat, kFrame);
    EXPECT_EQ(out.rotateCW, c.cw);
    EXPECT_EQ(out.rotateCCW, c.ccw);
    EXPECT_TRUE(out.throttle);
}

INSTANTIATE_TEST_SUITE_P(Autopilot, AutopilotBrainInAir,
                         ::testing::Values(AirCase{"NoseHigh", 40, 0, true, false},
                                           AirCase{"NoseLow", -30, 0, false, true},
                                           AirCase{"Level", 4, 0, false, false},
                                           AirCase{"NoseHighButComingDown", 30, -120, false, false},
                                           AirCase{"UpsideDown", 180, 0, true, false}),
                         [](const auto& param) { return param.param.name; });

TEST(AutopilotBrainInAir, FlipsOnALongFlightAndLevelsOutForTheLanding) {
    AutopilotBrain brain;
    AutopilotSense s = InTheAir(40, 0);  // about 2.8 s of flight left
    s.velocity = {10, 5};
    EXPECT_TRUE(brain.Decide(s, Flat, kFrame).rotateCCW);
    EXPECT_TRUE(brain.flipping());
    // Most of the way round, it hands over to levelling: a little more CCW, no longer the flip.
    for (float pitch : {90.f, 180.f, -90.f}) {
        s.pitch = pitch;
        EXPECT_TRUE(brain.Decide(s, Flat, kFrame).rotateCCW) << pitch;
    }
    s.pitch = 2;
    const RidingControls out = brain.Decide(s, Flat, kFrame);
    EXPECT_FALSE(out.rotateCW || out.rotateCCW) << "close to the landing pitch";

    // A short hop gets no flip.
    AutopilotBrain hop;
    hop.Decide(InTheAir(3, 0), Flat, kFrame);
    EXPECT_FALSE(hop.flipping());
}

struct GroundCase {
    std::string name;
    float x, speed, pitch;
    bool throttle, brake, cw;
};

class AutopilotBrainOnGround : public ::testing::TestWithParam<GroundCase> {};

// Short of the kicker (it starts at 14.5 m): fast enough to fly off the end of the table, it
// slows down, but only coasts once it is close (locked wheels on the ramp would stop it dead);
// slow, it rides on; a wheelie gets the nose pushed down, a big one the throttle cut too.
TEST_P(AutopilotBrainOnGround, RidesTheKickerAtASpeedThatLands) {
    const GroundCase& c = GetParam();
    AutopilotBrain brain;
    const RidingControls out = brain.Decide(OnTheGround(c.x, c.speed, c.pitch), KickerToTable, kFrame);
    EXPECT_EQ(out.throttle, c.throttle);
    EXPECT_EQ(out.brake, c.brake);
    EXPECT_EQ(out.rotateCW, c.cw);
}

INSTANTIATE_TEST_SUITE_P(Autopilot, AutopilotBrainOnGround,
                         ::testing::Values(GroundCase{"SlowRidesOn", 4.5f, 8, 0, true, false, false},
                                           GroundCase{"FastBrakes", -10, 30, 0, false, true, false},
                                           GroundCase{"FastCloseToTheRampCoasts", 4.5f, 30, 0, false, false, false},
                                           GroundCase{"Wheelie", 4.5f, 8, 28, true, false, true},
                                           GroundCase{"BigWheelie", 4.5f, 8, 45, false, false, true}),
                         [](const auto& param) { return param.param.name; });

TEST(AutopilotBrainOnGround, JudgesALaunchByItsLanding) {
    const Vec2 lip{20, 2 + AutopilotBrain::kWheelDrop};
    const Vec2 along = Vec2{1, 0.364f}.Normalized();
    EXPECT_TRUE(AutopilotBrain::LandsWell(lip, along * 10, KickerToTable)) << "on the table";
    EXPECT_FALSE(AutopilotBrain::LandsWell(lip, along * 30, KickerToTable)) << "off its end, far down";
    const AutopilotBrain::SpeedRange onTable = AutopilotBrain::SafeSpeed(19, 30, KickerToTable);
    EXPECT_LT(onTable.most, 20);
    EXPECT_LT(onTable.least, onTable.most) << "slower is fine: the table is there";
    EXPECT_EQ(AutopilotBrain::SafeSpeed(19, 30, Flat).most, AutopilotBrain::kTopSpeed);
    // Across a pit only a window of speeds lands well: braking must stop short of falling in.
    const auto pit = [](float x) { return x < 20 ? 0.0f : (x < 30 ? -10.0f : -1.0f); };
    const AutopilotBrain::SpeedRange across = AutopilotBrain::SafeSpeed(10, 30, pit);
    EXPECT_GT(across.least, AutopilotBrain::kSlowestLaunch);
    EXPECT_GE(across.most, across.least);
}

TEST(AutopilotBrainOnGround, RollsBackAndComesAgainWhenStuck) {
    AutopilotBrain brain;
    const AutopilotSense stuck = OnTheGround(3, 0);
    RidingControls out;
    for (float t = 0; t < AutopilotBrain::kStuckSeconds + 0.1f; t += kFrame) out = brain.Decide(stuck, Flat, kFrame);
    out = brain.Decide(stuck, Flat, kFrame);
    EXPECT_FALSE(out.throttle);
    EXPECT_TRUE(out.rotateCCW);
    for (float t = 0; t < AutopilotBrain::kRockBackSeconds; t += kFrame) out = brain.Decide(stuck, Flat, kFrame);
    EXPECT_TRUE(out.throttle) << "then it goes again";
}

TEST(AutopilotBrainOnGround, AsksForNitroOnceWhereItPaysOff) {
    AutopilotBrain brain;
    EXPECT_TRUE(brain.Decide(OnTheGround(3, 8), Flat, kFrame).nitro) << "slow on long even ground";
    EXPECT_FALSE(brain.Decide(OnTheGround(3, 8), Flat, kFrame).nitro) << "one press is enough";

    AutopilotBrain fast;
    EXPECT_FALSE(fast.Decide(OnTheGround(3, 30), Flat, kFrame).nitro) << "already fast";
    AutopilotBrain beforeKicker;
    EXPECT_FALSE(beforeKicker.Decide(OnTheGround(3, 8), KickerToTable, kFrame).nitro) << "a drop ahead";
}

// Slopes decide every plan, so they must be atan2 of the rise over the run to the bit, over
// both runs (a metre either side, one side only by a river's edge) and rises of every size.
TEST(AutopilotBrain, ReadsSlopesAsAtan2ToTheBit) {
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 4099) {
        const float rise = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (std::isnan(rise)) continue;
        const Terrain both = [rise](float x) { return x > 0 ? rise : 0.0f; };
        const Terrain oneSide = [rise](float x) { return x < 0 ? NAN : x > 0 ? rise : 0.0f; };
        const float want2 = std::atan2(rise, 2.0f) * engine::kRadToDeg;
        const float want1 = std::atan2(rise, 1.0f) * engine::kRadToDeg;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(AutopilotBrain::SlopeAt(both, 0)), std::bit_cast<std::uint32_t>(want2))
            << "rise " << rise << " over 2 m";
        ASSERT_EQ(std::bit_cast<std::uint32_t>(AutopilotBrain::SlopeAt(oneSide, 0)),
                  std::bit_cast<std::uint32_t>(want1))
            << "rise " << rise << " over 1 m";
    }
}

// An edge is told without atan2 away from its slope: the shortcut must give atan2's answer on both
// runs the plan asks about (a metre, a lip's step), right up to the edge's slope and beyond.
TEST(AutopilotBrain, TellsEdgesAsAtan2Does) {
    for (const float run : {1.0f, 0.05f, 0.049999952f}) {
        for (float perMetre = -2.5f; perMetre <= 0.5f; perMetre += 1e-4f) {
            for (const float rise : {perMetre * run, std::nextafter(perMetre * run, 0.0f)}) {
                const bool want = std::atan2(rise, run) * engine::kRadToDeg < AutopilotBrain::kEdgeSlope;
                ASSERT_EQ(AutopilotBrain::FallsLikeEdge(rise, run), want) << "rise " << rise << " over " << run;
            }
        }
    }
}

// A roof 4.5 m over the table after the kicker: a launch that would carry the head into it is no
// good, so the bike must come slower than in the open.
TEST(AutopilotBrainUnderARoof, KeepsTheFlightUnderTheRoof) {
    const auto roof = [](float x) { return x > 21 && x < 40 ? 6.5f : NAN; };
    const AutopilotBrain::SpeedRange open = AutopilotBrain::SafeSpeed(5, 30, KickerToTable);
    const AutopilotBrain::SpeedRange covered = AutopilotBrain::SafeSpeed(5, 30, KickerToTable, roof);
    EXPECT_LT(covered.most, open.most);
    const Vec2 lip{20, 2 + AutopilotBrain::kWheelDrop};
    const Vec2 along = Vec2{1, 0.364f}.Normalized();
    EXPECT_TRUE(AutopilotBrain::ForecastLanding(lip, along * 20, KickerToTable, roof).ceiling);
    EXPECT_FALSE(AutopilotBrain::LandsWell(lip, along * 20, KickerToTable, roof));
    EXPECT_FALSE(AutopilotBrain::ForecastLanding(lip, along * 8, KickerToTable, roof).ceiling);
}

// The ceiling's bound lets a forecast skip the roof over a flight that stays below it: it must
// then meet the roof exactly where reading it every step does, also on flights that only graze it.
TEST(AutopilotBrainUnderARoof, ForecastsTheSameWithTheCeilingsBound) {
    const auto roof = [](float x) { return x > 21 && x < 40 ? 6.5f : NAN; };
    const auto bottom = [](float x0, float x1) { return x1 > 21 && x0 < 40 ? 6.5f : NAN; };
    const Vec2 along = Vec2{1, 0.364f}.Normalized();
    for (const Vec2 from : {Vec2{20, 3}, Vec2{25, 3.5f}, Vec2{0, 2}, Vec2{45, 3}}) {
        for (float v = 2; v <= 30; v += 0.7f) {
            for (const Vec2 velocity : {along * v, Vec2{v, 0}, Vec2{-v, v / 3}}) {
                const AutopilotBrain::Landing plain =
                    AutopilotBrain::ForecastLanding(from, velocity, KickerToTable, roof);
                const AutopilotBrain::Landing bound =
                    AutopilotBrain::ForecastLanding(from, velocity, KickerToTable, roof, {}, bottom);
                EXPECT_EQ(bound.found, plain.found) << from.x << " at " << velocity.x << "," << velocity.y;
                EXPECT_EQ(bound.ceiling, plain.ceiling) << from.x << " at " << velocity.x << "," << velocity.y;
                EXPECT_EQ(bound.time, plain.time) << from.x << " at " << velocity.x << "," << velocity.y;
            }
        }
    }
}

// The ground's bound lets a forecast skip reading the ground under a flight well above it, over
// runs of steps that grow while they clear: a thin post far along, which only a short run's bound
// shows near the flight, must still stop it where reading every step does.
TEST(AutopilotBrainForecast, LandsTheSameWithTheGroundsBound) {
    constexpr float kPostFrom = 52, kPostTo = 52.3f, kPostHeight = 9;
    const auto ground = [](float x) { return x >= kPostFrom && x <= kPostTo ? kPostHeight : 0.0f; };
    const auto top = [](float x0, float x1) { return x1 >= kPostFrom && x0 <= kPostTo ? kPostHeight : 0.0f; };
    for (const Vec2 from : {Vec2{0, 2}, Vec2{0, 12}, Vec2{30, 30}}) {
        for (float v = 2; v <= 35; v += 0.9f) {
            for (const Vec2 velocity : {Vec2{v, 0}, Vec2{v, v / 2}, Vec2{v / 2, v}}) {
                const AutopilotBrain::Landing plain = AutopilotBrain::ForecastLanding(from, velocity, ground);
                const AutopilotBrain::Landing bound = AutopilotBrain::ForecastLanding(from, velocity, ground, {}, top);
                EXPECT_EQ(bound.found, plain.found) << from.y << " at " << velocity.x << "," << velocity.y;
                EXPECT_EQ(bound.time, plain.time) << from.y << " at " << velocity.x << "," << velocity.y;
                EXPECT_EQ(bound.x, plain.x) << from.y << " at " << velocity.x << "," << velocity.y;
            }
        }
    }
}

// Lifting the nose in the air counts as a back flip, whose boost on landing would carry the bike
// into a roof ahead: near one, every flight begins with a touch of the nose-down rotation, which
// makes it no flip; in the open nothing of the sort.
TEST(AutopilotBrainUnderARoof, BeginsAFlightNearARoofWithATouchOfNoseDown) {
    AutopilotBrain near;
    near.SetCeiling([](float x) { return x > 100 && x < 130 ? 5.0f : NAN; });
    AutopilotSense flying = InTheAir(4, -10);
    EXPECT_TRUE(near.Decide(flying, Flat, kFrame).rotateCW);
    EXPECT_FALSE(near.Decide(flying, Flat, kFrame).rotateCW) << "a touch, not a hold";
    AutopilotBrain open;
    EXPECT_FALSE(open.Decide(flying, Flat, kFrame).rotateCW);
}

// Rocks: sharp bumps every couple of metres ahead slow the bike, which would otherwise be thrown
// about; smooth ground at the same speed does not.
TEST(AutopilotBrainOnGround, SlowsForRocksAhead) {
    const auto rocks = [](float x) {
        if (x < 10) return 0.0f;
        const float p = std::fmod(x, 2.0f);
        return p < 1 ? 0.4f * p : 0.4f * (2 - p);
    };
    AutopilotBrain rough, smooth;
    EXPECT_FALSE(rough.Decide(OnTheGround(2, 20), rocks, kFrame).throttle);
    EXPECT_TRUE(smooth.Decide(OnTheGround(2, 20), Flat, kFrame).throttle);
}

TEST(AutopilotBrainInLoop, HoldsTheThrottleAndNothingElse) {
    AutopilotBrain brain;
    AutopilotSense s = InTheAir(4, 120, 200);
    s.inLoop = true;
    RidingControls onlyThrottle;
    onlyThrottle.throttle = true;
    EXPECT_EQ(brain.Decide(s, Flat, kFrame), onlyThrottle);
}

}  // namespace
}  // namespace game
