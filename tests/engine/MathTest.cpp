/*
 * Checks the rotation and smoothing maths against tables of known results, without an engine.
 * Rotations go from angles to a quaternion and back, and the result is compared both as angles and
 * as a rotation, since several sets of angles can describe the same turn. Smoothing is stepped at
 * several frame rates, with the caller holding value and velocity between steps.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"

using namespace engine;

namespace {

struct EulerCase {
    const char* name;
    Vec3 in;
    Vec3 expected;  // what EulerAngles gives back, in [0, 360)
};

std::string Str(Vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

TEST(MathQuat, EulerRoundTrip) {
    // Inputs outside [0, 360) come back wrapped: -90 gives 270, and 765 is two turns plus 45. The
    // -1e-6 row guards the open upper end, because adding 360 to it rounds to exactly 360 in a
    // float.
    const std::vector<EulerCase> cases = {
        {"identity", {0, 0, 0}, {0, 0, 0}},
        {"2D 45", {0, 0, 45}, {0, 0, 45}},
        {"2D 90", {0, 0, 90}, {0, 0, 90}},
        {"2D 180", {0, 0, 180}, {0, 0, 180}},
        {"2D negative", {0, 0, -90}, {0, 0, 270}},
        {"2D just under a turn", {0, 0, 359.5f}, {0, 0, 359.5f}},
        {"2D beyond a turn", {0, 0, 765}, {0, 0, 45}},
        {"2D rounding below zero", {0, 0, -1e-6f}, {0, 0, 0}},
        {"y30 z45", {0, 30, 45}, {0, 30, 45}},
        {"y-30 z45", {0, -30, 45}, {0, 330, 45}},
        {"y30 z-45", {0, 30, -45}, {0, 30, 315}},
        {"x20 y30 z45", {20, 30, 45}, {20, 30, 45}},
        {"x-20 y30 z45", {-20, 30, 45}, {340, 30, 45}},
        {"pitch up", {90, 0, 0}, {90, 0, 0}},
        {"pitch down", {-90, 0, 0}, {270, 0, 0}},
        {"pitch up with yaw", {90, 30, 0}, {90, 30, 0}},
        {"pitch down with yaw", {-90, 30, 0}, {270, 30, 0}},
        // At +-90 pitch roll and yaw turn about the same axis; the roll folds into the yaw.
        {"pitch up with roll", {90, 0, 45}, {90, 315, 0}},
        {"pitch down with roll", {-90, 0, 45}, {270, 45, 0}},
        {"near pitch up", {89.8f, 10, 20}, {89.8f, 10, 20}},
        {"near pitch down", {-89.8f, 10, 20}, {270.2f, 10, 20}},
        {"pitch past vertical", {120, 0, 0}, {60, 180, 180}},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Quat q = Quat::Euler(c.in);
        Vec3 out = q.EulerAngles();
        for (float a : {out.x, out.y, out.z}) {
            EXPECT_GE(a, 0.0f) << Str(out);
            EXPECT_LT(a, 360.0f) << Str(out);
        }
        // Compared round the circle, so 359.99 counts as close to an expected 0.
        EXPECT_NEAR(mathf::DeltaAngle(c.expected.x, out.x), 0, 0.05f) << Str(out);
        EXPECT_NEAR(mathf::DeltaAngle(c.expected.y, out.y), 0, 0.05f) << Str(out);
        EXPECT_NEAR(mathf::DeltaAngle(c.expected.z, out.z), 0, 0.05f) << Str(out);
        // Angles can differ and still mean the same turn, as 120, 0, 0 and 60, 180, 180 do, so the
        // rebuilt rotation is compared with the first one too.
        EXPECT_LT(Quat::Angle(Quat::Euler(out), q), 0.01f) << Str(out);
    }
}

TEST(MathQuat, AngleBetweenRotations) {
    struct AngleCase {
        const char* name;
        Quat a, b;
        float expected;
        float tolerance;
    };
    Quat q = Quat::Euler(20, 30, 45);
    // A quaternion and its negation are the same rotation, so their angle must be 0. For the
    // hundredth of a degree, the cosine of the half angle differs from 1 by about 4e-9, which a
    // float cannot hold, so an angle taken from that cosine alone would come out as 0 and miss the
    // tolerance.
    const std::vector<AngleCase> cases = {
        {"same", q, q, 0, 1e-4f},
        {"same rotation, negated", q, {-q.x, -q.y, -q.z, -q.w}, 0, 1e-4f},
        {"a hundredth of a degree", Quat::Euler(0, 0, 10), Quat::Euler(0, 0, 10.01f), 0.01f, 2e-3f},
        {"quarter turn", Quat::Euler(0, 0, 10), Quat::Euler(0, 0, 100), 90, 1e-3f},
        {"half turn", Quat::Identity(), Quat::Euler(0, 180, 0), 180, 1e-3f},
        {"shortest way round", Quat::Euler(0, 0, 350), Quat::Euler(0, 0, 10), 20, 1e-3f},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Quat::Angle(c.a, c.b), c.expected, c.tolerance);
    }
}

// Critically damped: most of the way in one smoothing time, never past the target, at any frame rate.
TEST(MathSmoothDamp, ApproachesWithoutOvershootAtAnyStep) {
    for (float dt : {1 / 240.f, 1 / 60.f, 1 / 10.f}) {
        float value = 0, velocity = 0, highest = 0;
        // The margin keeps rounding in the summed time from adding a step: at 0.1 s the loop must
        // take five steps, not six.
        for (float t = 0; t < 0.5f - 1e-4f; t += dt) {
            value = mathf::SmoothDamp(value, 100, velocity, 0.5f, dt);
            highest = std::max(highest, value);
        }
        EXPECT_GT(value, 55) << dt;
        EXPECT_LT(value, 85) << dt;
        // Carries on with the same value and velocity for ten more smoothing times, so the highest
        // value covers the whole approach.
        for (float t = 0; t < 5; t += dt)
            highest = std::max(highest, value = mathf::SmoothDamp(value, 100, velocity, 0.5f, dt));
        EXPECT_LE(highest, 100) << dt;
        EXPECT_NEAR(value, 100, 0.01f) << dt;
    }
}

}  // namespace
