#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Haptics.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeTemplate.h"
#include "game/vehicle/BikeWheelParticles.h"
#include "game/vehicle/GroundTouchTrigger.h"
#include "game/vehicle/StuntCounter.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::Bike;
using G = game::GlobalValuesManager;

namespace {

using support::kFrame;

// A bike ridden headless on a small track of its own, on real physics.
class BikeRideTest : public support::EngineFixture {
protected:
    void SetUp() override {
        engine::Haptics::SetBackend([this](long long ms) {
            if (ms == Bike::kNitroVibrationMs) ++nitroBoosts;
        });
    }

    void Track(std::vector<Vec2> points) {
        GameObject::Create("Ground").AddComponent<engine::ChainCollider2D>().SetPoints(std::move(points));
    }
    // Wheels resting on ground at height groundY below the given x (the frame is 1 m above it).
    Bike& Spawn(float x, float groundY, float angle = 0) {
        GameObject& unit = GameObject::Create("BikeAndCharacter");
        unit.transform().SetPosition({x, groundY + 1.02f, 0});
        unit.transform().SetEulerAngles({0, 0, angle});
        return game::BuildBike(unit, game::BikeGeometry{}, game::kPlayerLayer);
    }
    // Runs frames; the hook sees each frame before it runs. Returns whether a physics step ran.
    bool Frame(Bike& bike, const std::function<void(Bike&)>& hook = {}) {
        if (hook) hook(bike);
        const double before = engine.time().fixedTime;
        engine.RunFrame(kFrame);
        return engine.time().fixedTime > before;
    }
    void Run(Bike& bike, float seconds, const std::function<void(Bike&)>& hook = {}) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Frame(bike, hook);
    }
    // Throttle from rest until the speed is reached; false if it never is.
    bool RunUpTo(Bike& bike, float speed, float maxSeconds) {
        for (float t = 0; t < maxSeconds; t += kFrame) {
            bike.IsSpeedingUp(true);
            Frame(bike);
            if (bike.Velocity() >= speed) return true;
        }
        return false;
    }

    int nitroBoosts = 0;
};

TEST_F(BikeRideTest, ThrottleOnFlatGroundPassesThirtyAndHoldsTheCap) {
    Track({{-50, 0}, {2000, 0}});
    Bike& bike = Spawn(0, 0);
    float reached30 = -1, top = 0, maxPitch = 0;
    for (float t = 0; t < 12; t += kFrame) {
        bike.IsSpeedingUp(true);
        Frame(bike);
        top = std::max(top, bike.Velocity());
        maxPitch = std::max(maxPitch, bike.BikePitchAngleAbs());
        if (reached30 < 0 && bike.Velocity() > 30) reached30 = t;
    }
    // About 3.6 s with these tunings; 6 s leaves room for solver changes.
    EXPECT_GT(reached30, 0);
    EXPECT_LT(reached30, 6.0f);
    // The motor cuts out at the cap; one step of acceleration past it is the most there can be.
    EXPECT_LE(top, 35 * 1.03f);
    EXPECT_GT(top, 34.5f) << "the cap, not traction or wheel spin, limits the speed";
    EXPECT_LT(maxPitch, 15) << "no wheelie or flip from the throttle alone";
}

TEST_F(BikeRideTest, ClimbsAThirtyDegreeSlopeFromARunUp) {
    constexpr float kRunUp = 10, kSlope = 20;
    const float a = 30 * engine::kDegToRad;
    const Vec2 top{kRunUp + kSlope * std::cos(a), kSlope * std::sin(a)};
    Track({{-50, 0}, {kRunUp, 0}, top, {top.x + 100, top.y}});
    Bike& bike = Spawn(0, 0);
    Run(bike, 6, [](Bike& b) { b.IsSpeedingUp(true); });
    const Vec2 p = bike.BikeBody->position();
    // Ten metres of run-up from rest: the motor, not momentum, has to carry it up the 10 m rise.
    EXPECT_GT(p.x, top.x + 5);
    EXPECT_GT(p.y, top.y);
    EXPECT_FALSE(bike.IsUpsideDown());
}

TEST_F(BikeRideTest, BrakingPushesThenLocksTheBackWheelThenBothAndStopsUpright) {
    Track({{-50, 0}, {2000, 0}});
    Bike& bike = Spawn(0, 0);
    ASSERT_TRUE(RunUpTo(bike, 30, 8));
    const float startX = bike.BikeBody->position().x;
    bool sawPush = false, sawBackOnly = false, sawBoth = false;
    float maxPitch = 0, seconds = 0;
    bike.IsBraking(true);
    while (bike.Velocity() > 0.05f && seconds < 10) {
        // The fixed step acts on the smoother as the previous frame left it.
        const float b = bike.BrakeForceASR() ? bike.BrakeForceASR()->Value() : 0;
        const float speedBefore = bike.Velocity();
        const bool stepped = Frame(bike);
        seconds += kFrame;
        maxPitch = std::max(maxPitch, bike.BikePitchAngleAbs());
        if (!stepped) continue;
        const bool back = bike.BackWheelBody->freezeRotation(), front = bike.FrontWheelBody->freezeRotation();
        if (b <= Bike::kBrakePushStage) {
            EXPECT_FALSE(back || front) << "at smoother " << b;
            EXPECT_LT(bike.Velocity(), speedBefore);
            sawPush = true;
        } else if (b <= Bike::kBrakeBackLockStage) {
            EXPECT_TRUE(back && !front) << "at smoother " << b;
            sawBackOnly = true;
        } else {
            EXPECT_TRUE(back && front) << "at smoother " << b;
            sawBoth = true;
        }
    }
    EXPECT_TRUE(sawPush && sawBackOnly && sawBoth);
    // Measured 43 m in 3.1 s (grip about 1.1 g); the bounds catch lost grip or a wheel left free.
    EXPECT_LT(bike.BikeBody->position().x - startX, 55);
    EXPECT_LT(seconds, 4.5f);
    EXPECT_LT(maxPitch, 20) << "no stoppie over the front wheel";
}

TEST_F(BikeRideTest, ReleasingTheBrakeUnlocksBothWheelsOnTheNextStep) {
    Track({{-50, 0}, {2000, 0}});
    Bike& bike = Spawn(0, 0);
    ASSERT_TRUE(RunUpTo(bike, 20, 8));
    Run(bike, 0.4f, [](Bike& b) { b.IsBraking(true); });
    ASSERT_TRUE(bike.BackWheelBody->freezeRotation() && bike.FrontWheelBody->freezeRotation());
    bike.IsBraking(false);
    while (!Frame(bike)) {
    }
    EXPECT_FALSE(bike.BackWheelBody->freezeRotation() || bike.FrontWheelBody->freezeRotation());
}

TEST_F(BikeRideTest, HoldsStillOnATenDegreeSlopeAndThrottleReleasesItAtOnce) {
    const float a = 10 * engine::kDegToRad;
    Track({{-100 * std::cos(a), -100 * std::sin(a)}, {100 * std::cos(a), 100 * std::sin(a)}});
    Bike& bike = Spawn(0, 0, 10);
    Run(bike, 0.5f);
    const Vec2 settled = bike.BikeBody->position();
    Run(bike, 3);
    // Settling on the springs moves it a little; rolling down would cover metres.
    EXPECT_LT(Vec2::Distance(bike.BikeBody->position(), settled), 0.05f);

    bike.IsSpeedingUp(true);
    while (!Frame(bike)) {
    }
    EXPECT_FALSE(bike.BackWheelBody->freezeRotation() || bike.FrontWheelBody->freezeRotation());
    Run(bike, 1, [](Bike& b) { b.IsSpeedingUp(true); });
    EXPECT_GT(bike.VelocityVectorLocal().x, 2) << "drives up the slope";
}

TEST_F(BikeRideTest, RepressingTheThrottleNeverBrakesAFasterWheel) {
    Track({{-50, 0}, {2000, 0}});
    Bike& bike = Spawn(0, 0);
    ASSERT_TRUE(RunUpTo(bike, 15, 5));
    bike.IsSpeedingUp(false);
    Run(bike, 1.2f);  // coasting: the motor target winds down while the wheel keeps spinning
    ASSERT_LT(bike.motorSpeed, -bike.BackWheelBody->angularVelocity());
    const float before = bike.Velocity();
    bike.IsSpeedingUp(true);
    while (!Frame(bike)) {
    }
    EXPECT_GE(bike.motorSpeed, -bike.BackWheelBody->angularVelocity() - 1);
    EXPECT_GE(bike.Velocity(), before - 0.05f);
}

// A kicker ramp 35 degrees steep and 8 m long after a 40 m run-up, landing back on the flat.
class BikeJumpTest : public BikeRideTest {
protected:
    struct Flight {
        bool passedBackFlipAngle = false;
        int landingFrame = -1;  // the first frame that saw the ground again
        int nitroFrame = -1;    // the first frame after which the boost ran
        std::vector<int> stepFrames;
        float worstPitchAfterLanding = 0;
        float flightSeconds = 0;
        float landingVolume = 0;
    };

    // inAir chooses the rotation input for the frame from the current angle.
    Flight Jump(const std::function<void(Bike&)>& inAir) {
        const float a = 35 * engine::kDegToRad;
        const Vec2 lip{40 + 8 * std::cos(a), 8 * std::sin(a)};
        Track({{-50, 0}, {40, 0}, lip, {lip.x + 0.5f, 0}, {600, 0}});
        Bike& bike = Spawn(0, 0);
        Flight flight;
        bool airborne = false;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            bike.IsSpeedingUp(!airborne);
            if (airborne && flight.landingFrame < 0) inAir(bike);
            if (!airborne && flight.landingFrame < 0 && bike.BikeBody->position().x > 45 && !bike.IsTouchingGround()) {
                airborne = true;
            }
            if (airborne && flight.landingFrame < 0 && bike.BikeRotationAngle() > game::StuntCounter::kBackFlipAngle) {
                flight.passedBackFlipAngle = true;
            }
            const bool stepped = Frame(bike);
            if (stepped) flight.stepFrames.push_back(frame);
            if (airborne && flight.landingFrame < 0 && bike.IsTouchingGround()) {
                flight.landingFrame = frame;
                flight.flightSeconds = bike.LastFlightDuration();
                airborne = false;
                StopRotating(bike);
            }
            if (flight.nitroFrame < 0 && G::isSpeedUpForce) flight.nitroFrame = frame;
            if (flight.landingFrame >= 0 && frame > flight.landingFrame + 30) {
                flight.worstPitchAfterLanding = std::max(flight.worstPitchAfterLanding, bike.BikePitchAngleAbs());
            }
        }
        flight.landingVolume = bike.LastLandingSoundVolume();
        return flight;
    }
    static void Rotate(Bike& bike, bool ccw) {
        G::IsRotatingCCW = ccw;
        G::IsRotatingCW = !ccw;
        bike.IsRotatingCCW(ccw);
        bike.IsRotatingCW(!ccw);
    }
    static void StopRotating(Bike& bike) {
        G::IsRotatingCCW = G::IsRotatingCW = false;
        bike.IsRotatingCCW(false);
        bike.IsRotatingCW(false);
    }
    // Holds CCW until the nose has come round past level again, as a player lands a back flip.
    static std::function<void(Bike&)> BackFlip(const std::function<bool(Bike&)>& cwNow = {}) {
        auto done = std::make_shared<bool>(false);
        auto wrapped = std::make_shared<bool>(false);
        return [=](Bike& bike) {
            const float angle = bike.BikeRotationAngle();
            if (angle > 300) *wrapped = true;
            if (*wrapped && (angle > 340 || angle < 90)) *done = true;
            if (*done) {
                StopRotating(bike);
            } else {
                Rotate(bike, !(cwNow && cwNow(bike)));
            }
        };
    }
};

TEST_F(BikeJumpTest, BackFlipEarnsExactlyOneNitroOnTheFirstStepAfterLanding) {
    const Flight flight = Jump(BackFlip());
    ASSERT_TRUE(flight.passedBackFlipAngle);
    ASSERT_GE(flight.landingFrame, 0);
    // The landing frame's steps ran before it saw the ground; the next step starts the boost.
    int firstStepAfter = -1;
    for (int f : flight.stepFrames) {
        if (f > flight.landingFrame) {
            firstStepAfter = f;
            break;
        }
    }
    EXPECT_EQ(flight.nitroFrame, firstStepAfter);
    EXPECT_EQ(nitroBoosts, 1);
    EXPECT_LT(flight.worstPitchAfterLanding, 30) << "lands on its wheels and rides on";
    EXPECT_GT(flight.flightSeconds, 1) << "long enough for a landing sound";
    EXPECT_EQ(flight.landingVolume, Bike::LandingSoundVolume(flight.flightSeconds));
}

// CW pressed for a few frames once the bike has turned this far (degrees) spoils the back flip.
class BikeSpoiledFlipTest : public BikeJumpTest, public ::testing::WithParamInterface<float> {
protected:
    static constexpr int kCwFrames = 4;
};

TEST_P(BikeSpoiledFlipTest, ClockwiseAtAnyMomentOfTheFlightEarnsNoNitro) {
    const float at = GetParam();
    auto frames = std::make_shared<int>(0);
    const Flight flight = Jump(BackFlip([=](Bike& bike) {
        const bool starts = *frames == 0 && bike.BikeRotationAngle() > at && bike.BikeRotationAngle() < at + 30;
        if (!starts && (*frames == 0 || *frames >= kCwFrames)) return false;
        ++*frames;
        return true;
    }));
    ASSERT_EQ(*frames, kCwFrames) << "the CW press happened";
    ASSERT_TRUE(flight.passedBackFlipAngle) << "the flip itself still came round";
    EXPECT_EQ(flight.nitroFrame, -1);
    EXPECT_EQ(nitroBoosts, 0);
}

// Right after take-off, upside down (clear of the front-flip window at 170..180), and after the
// flip has already counted at 280.
INSTANTIATE_TEST_SUITE_P(Moments, BikeSpoiledFlipTest, ::testing::Values(40.0f, 200.0f, 300.0f));

TEST_F(BikeRideTest, HardLandingSwapsToTheForkStopAndBack) {
    Track({{-50, 0}, {50, 0}});
    Bike& bike = Spawn(0, 3);  // three metres up
    bool maxedSeen = false;
    for (int i = 0; i < 90; ++i) {
        Frame(bike);
        const bool maxed = bike.BikeBodySuspensionMaxedColliders.front()->enabled();
        EXPECT_NE(maxed, bike.BikeBodyDefaultColliders.front()->enabled()) << "one set at a time";
        maxedSeen = maxedSeen || maxed;
    }
    EXPECT_TRUE(maxedSeen);
    EXPECT_FALSE(bike.BikeBodySuspensionMaxedColliders.front()->enabled()) << "back on the default set at rest";
    EXPECT_TRUE(bike.IsTouchingGround());
}

TEST_F(BikeRideTest, WheelSensorsOnDefaultIgnoreTriggers) {
    // A checkpoint-like trigger under the wheels, and no ground within reach.
    GameObject& checkpoint = GameObject::Create("Checkpoint");
    checkpoint.transform().SetPosition({0, 0, 0});
    auto& box = checkpoint.AddComponent<engine::BoxCollider2D>();
    box.SetSize({10, 1});
    box.SetTrigger(true);
    Bike& bike = Spawn(0, 0);
    Run(bike, 0.1f);
    ASSERT_TRUE(bike.BackWheelGroundTouchTrigger->Collider()->IsTouching(box));
    EXPECT_FALSE(bike.IsTouchingGround());

    box.SetTrigger(false);
    Run(bike, 0.3f);
    EXPECT_TRUE(bike.IsTouchingGround());
    EXPECT_EQ(bike.BackWheelGroundTouchTrigger->Other(), &box);
}

// The frame's axes are read many times a step and kept between reads: each turn of the body,
// back to an angle seen before or from +0 to -0 (whose sines differ in sign), must show at once.
TEST_F(BikeRideTest, FrameAxesFollowEveryTurnOfTheBody) {
    Bike& bike = Spawn(0, 0);
    bike.BikeBody->SetVelocity({3, 4});
    for (const float degrees : {0.0f, 30.0f, 30.0f, 200.0f, 30.0f, -0.0f, 0.0f, 765.0f}) {
        bike.BikeBody->SetRotation(degrees);
        const float z = bike.BikeBody->rotation();
        const Vec2 forward = bike.ForwardVector(), up = bike.UpwardVector();
        const float a = z * engine::kDegToRad, b = (z + 90) * engine::kDegToRad;
        EXPECT_EQ(forward.x, std::cos(a)) << degrees;
        EXPECT_EQ(forward.y, std::sin(a)) << degrees;
        EXPECT_EQ(std::signbit(forward.y), std::signbit(std::sin(a))) << degrees;
        EXPECT_EQ(up.x, std::cos(b)) << degrees;
        EXPECT_EQ(up.y, std::sin(b)) << degrees;
        const Vec2 local = bike.VelocityVectorLocal();
        EXPECT_EQ(local.x, Vec2::Dot(bike.VelocityVector(), forward)) << degrees;
        EXPECT_EQ(local.y, Vec2::Dot(bike.VelocityVector(), up)) << degrees;
    }
}

TEST_F(BikeRideTest, ClockwiseOnTheFrontWheelAloneGivesNoTorque) {
    // A ledge under the front wheel only; the back wheel hangs over a pit.
    Track({{0.2f, -20}, {0.2f, 0}, {5, 0}});
    Bike& bike = Spawn(0, 0);
    bool checked = false;
    for (int i = 0; i < 30 && !checked; ++i) {
        bike.IsRotatingCW(true);
        Frame(bike);
        if (bike.IsFrontTouchingGround() && !bike.BackWheelGroundTouchTrigger->IsTouching()) {
            EXPECT_EQ(bike.nextNormalizedInputTorque, 0);
            bike.IsRotatingCCW(true);
            Frame(bike);
            EXPECT_EQ(bike.nextNormalizedInputTorque, 1) << "the other way round is allowed";
            checked = true;
        }
    }
    EXPECT_TRUE(checked);
}

TEST_F(BikeRideTest, EffectsFollowThrottleAndSpeed) {
    Track({{-50, 0}, {2000, 0}});
    Bike& bike = Spawn(0, 0);
    Run(bike, 0.5f);
    engine::ParticleSystem& exhaust = *bike.ExhaustParticleSystem;
    EXPECT_FALSE(exhaust.IsEmitting());

    bike.IsSpeedingUp(true);
    Frame(bike);
    Frame(bike);
    EXPECT_TRUE(exhaust.IsEmitting());
    EXPECT_NEAR(exhaust.startColor.a, 226 / 256.f, 0.02f);
    EXPECT_TRUE(bike.SpeedUpParticles->IsPlaying());
    Run(bike, 1.1f, [](Bike& b) { b.IsSpeedingUp(true); });
    EXPECT_NEAR(exhaust.startColor.a, 60 / 256.f, 1e-3f) << "faded after a second of throttle";
    EXPECT_TRUE(bike.BackWheelParticles->BackwardParticles->IsPlaying()) << "riding forward sprays backward";
    EXPECT_FALSE(bike.BackWheelParticles->ForwardParticles->IsPlaying());

    // The swing arm's -x runs from its pivot to the back axle.
    const Vec3 arm = bike.BikeBack->transform().TransformDirection({-1, 0, 0});
    const Vec3 toAxle = bike.BackWheel->transform().position() - bike.BikeBack->transform().position();
    EXPECT_NEAR(Vec2::SignedAngle(arm.xy(), toAxle.xy()), 0, 0.5f);

    bike.IsSpeedingUp(false);
    Frame(bike);
    EXPECT_FALSE(exhaust.IsEmitting());
}

TEST_F(BikeRideTest, PausedBikeIgnoresTheThrottle) {
    Track({{-50, 0}, {200, 0}});
    Bike& bike = Spawn(0, 0);
    Run(bike, 0.5f);
    bike.SetPaused(true);
    EXPECT_TRUE(bike.IsWaitingToRace());
    Run(bike, 1, [](Bike& b) { b.IsSpeedingUp(true); });
    EXPECT_LT(bike.Velocity(), 0.1f);
    EXPECT_EQ(bike.motorSpeed, 0);
    bike.SetPaused(false);
    Run(bike, 1, [](Bike& b) { b.IsSpeedingUp(true); });
    EXPECT_GT(bike.Velocity(), 3);
}

}  // namespace
