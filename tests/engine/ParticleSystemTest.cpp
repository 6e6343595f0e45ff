/*
 * Runs a particle system inside the engine for set times and compares particle counts, positions,
 * speeds and colours with what rate, lifetime and direction predict. Each test takes the same
 * basic system from a shared helper and changes the settings it needs before the first frame.
 * Counts are allowed to be one off where a particle may be born or die right at the moment of the
 * check.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/effects/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public support::EngineFixture {
protected:
    // At 30 per second and half a second of life the system settles at 15 live particles; tests
    // that override one of the two get a different balance.
    ParticleSystem& Make() {
        auto& ps = GameObject::Create("Spray").AddComponent<ParticleSystem>();
        ps.rateOverTime = 30;
        ps.startLifetime = 0.5f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndStopLetsParticlesLiveOut) {
    auto& ps = Make();
    Run(0.4f);
    EXPECT_NEAR(ps.ParticleCount(), 12, 1) << "30/s for 0.4 s, none old enough to die";
    Run(1);
    EXPECT_NEAR(ps.ParticleCount(), 15, 1) << "steady state: rate x lifetime";

    ps.Stop();
    EXPECT_GT(ps.ParticleCount(), 0);
    // At 15 alive with evenly spread ages, those younger than 0.25 s remain, about 7. The next run
    // brings the time since the stop to 0.55 s, past the full lifetime.
    Run(0.25f);
    EXPECT_NEAR(ps.ParticleCount(), 7, 1) << "the older half has died, nothing new";
    Run(0.3f);
    EXPECT_EQ(ps.ParticleCount(), 0);

    ps.Play();
    ps.emissionEnabled = false;
    Run(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsEmitting());
}

TEST_F(ParticleSystemTest, PoolCapacityCapsTheLiveParticles) {
    auto& ps = Make();
    ps.SetMaxParticles(5);
    // Lives longer than the run, so no death can hide the cap: 30 would be born in the second and
    // 5 are kept.
    ps.startLifetime = 5;
    Run(1);
    EXPECT_EQ(ps.ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, PauseFreezesAndResumeKeepsTheStoppedState) {
    auto& ps = Make();
    ps.startSpeed = 2;
    Run(0.2f);
    ps.Pause();
    // Count and position are copied before the frozen second, so that the later values have
    // something fixed to be compared with.
    const int count = ps.ParticleCount();
    const Vec3 first = ps.Particles()[0].position;
    Run(1);
    EXPECT_EQ(ps.ParticleCount(), count);
    EXPECT_EQ(ps.Particles()[0].position, first);
    EXPECT_TRUE(ps.IsPlaying());

    ps.Resume();
    Run(0.1f);
    EXPECT_NE(ps.Particles()[0].position, first);

    // Pausing on top of a stop must not forget the stop; after the resume the remaining particles
    // live out and none replace them.
    ps.Stop();
    ps.Pause();
    ps.Resume();
    Run(1);
    EXPECT_EQ(ps.ParticleCount(), 0) << "resuming a stopped system does not restart it";
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheRotatedDirectionAndFall) {
    auto& ps = Make();
    ps.transform().SetPosition({3, 4, 0});
    ps.transform().SetEulerAngles({0, 0, 90});  // local +x points up
    ps.startSpeed = 4;
    ps.startSpeedMultiplier = 0.5f;
    ps.gravityModifier = 1;
    ps.rateOverTime = 60;
    // One frame at 60 per second gives exactly one particle, still at the emitter. Its speed is 4
    // x 0.5 = 2, turned from +x to +y.
    engine.RunFrame(1 / 60.f);
    ASSERT_EQ(ps.ParticleCount(), 1);
    const auto& p = ps.Particles()[0];
    EXPECT_NEAR(p.position.x, 3, 1e-4f);
    EXPECT_NEAR(p.position.y, 4, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 2, 1e-4f);
    Run(0.1f);
    // Fetched again after the run, in which more particles were born. None has reached its half
    // second of life, so the first one is still at index 0.
    const auto& oldest = ps.Particles()[0];
    EXPECT_NEAR(oldest.velocity.y, 2 - ParticleSystem::kGravity * oldest.age, 1e-3f);
    EXPECT_NEAR(oldest.velocity.x, 0, 1e-4f);
}

TEST_F(ParticleSystemTest, SpreadStaysInsideTheCone) {
    auto& ps = Make();
    ps.spreadDegrees = 40;
    ps.startLifetime = 10;
    ps.SetMaxParticles(200);
    // 600 per second for 0.3 s makes about 180 particles, under the cap of 200, and none dies
    // within the run.
    ps.rateOverTime = 600;
    Run(0.3f);
    float widest = 0;
    for (const auto& p : ps.Particles()) {
        const float angle = Vec2::SignedAngle({1, 0}, p.velocity.xy());
        // The 40 degrees are the full width of the cone, so 20 lie on either side of +x.
        EXPECT_LE(std::fabs(angle), 20.001f);
        widest = std::max(widest, std::fabs(angle));
    }
    EXPECT_GT(widest, 15) << "the spread is used, not just the centre line";
}

TEST_F(ParticleSystemTest, ColourFadesOverLifetimeFromTheStartColour) {
    auto& ps = Make();
    // With a lifetime of one second a particle's age equals its progress, so the checks can use
    // the age as the gradient position. Blue turns to red, and the fading alpha is multiplied by
    // the start alpha: halfway it is 0.5 x 0.5 = 0.25.
    ps.startLifetime = 1;
    ps.startColor = {1, 1, 1, 0.5f};
    ps.colorOverLifetimeEnabled = true;
    ps.colorOverLifetime.colorKeys = {{0, 0, 0, 1}, {1, 1, 0, 0}};
    ps.colorOverLifetime.alphaKeys = {{0, 1}, {1, 0}};
    Run(0.5f);
    const ParticleSystem::Particle* oldest = nullptr;
    for (const auto& p : ps.Particles()) {
        if (!oldest || p.age > oldest->age) oldest = &p;
    }
    ASSERT_NE(oldest, nullptr);
    const float t = oldest->age;
    EXPECT_NEAR(ps.ColorOf(*oldest).r, t, 1e-4f);
    EXPECT_NEAR(ps.ColorOf(*oldest).b, 1 - t, 1e-4f);
    EXPECT_NEAR(ps.ColorOf(*oldest).a, 0.5f * (1 - t), 1e-4f);
}

TEST_F(ParticleSystemTest, RunsOnScaledTime) {
    auto& ps = Make();
    Time::SetTimeScale(0);
    Run(1);
    EXPECT_EQ(ps.ParticleCount(), 0);
    Time::SetTimeScale(1);
}

}  // namespace
