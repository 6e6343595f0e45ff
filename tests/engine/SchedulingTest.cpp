/*
 * Checks delayed calls and coroutines by running frames for a set time and counting what has
 * happened by then. An empty component owns the scheduled work, so its time scale, active state
 * and destruction decide whether the work goes on. The coroutines here write through references to
 * the test's locals, which therefore have to outlive them. The random source is tested at the end
 * on its own, without an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Adds nothing to Component; it exists to have something that can own calls and routines.
class Plain : public Component {};

class SchedulingTest : public support::EngineFixture {
protected:
    // The margin stops rounding in the summed time from adding one frame too many.
    void RunSeconds(float seconds, float dt = 1 / 60.f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.RunFrame(dt);
    }
    // The base fixture is constructed before this member, so an engine exists when the object is
    // created.
    Plain& owner = GameObject::Create("Owner").AddComponent<Plain>();
};

TEST_F(SchedulingTest, DelayedCallRunsOnGameTime) {
    int calls = 0;
    owner.Invoke("Close", 0.5f, [&] { ++calls; });
    EXPECT_TRUE(owner.IsInvoking("Close"));
    Time::SetTimeScale(0);
    RunSeconds(2);
    EXPECT_EQ(calls, 0) << "frozen at time scale 0";
    Time::SetTimeScale(1);
    // The two frozen seconds do not count, so the call is still due at 0.5 s of game time: not at
    // 0.45, but by 0.55.
    RunSeconds(0.45f);
    EXPECT_EQ(calls, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    RunSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(owner.IsInvoking("Close"));
}

TEST_F(SchedulingTest, DelayedCallSurvivesDisableAndDeactivateButNotDestroy) {
    int calls = 0;
    owner.Invoke("Hide", 0.2f, [&] { ++calls; });
    owner.SetEnabled(false);
    owner.gameObject().SetActive(false);
    RunSeconds(0.3f);
    EXPECT_EQ(calls, 1);

    Plain& doomed = GameObject::Create("Doomed").AddComponent<Plain>();
    doomed.Invoke("Hide", 0.2f, [&] { ++calls; });
    GameObject::Destroy(&doomed.gameObject());
    RunSeconds(0.3f);
    // Still 1 from the first call; the destroyed object's call would have made it 2.
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulingTest, CancelAndRepeat) {
    int ticks = 0, cancelled = 0;
    owner.InvokeRepeating("Blink", 0.3f, 0.5f, [&] { ++ticks; });
    owner.Invoke("Other", 0.1f, [&] { ++cancelled; });
    owner.CancelInvoke("Other");
    RunSeconds(1.35f);
    EXPECT_EQ(ticks, 3);  // 0.3, 0.8, 1.3
    EXPECT_EQ(cancelled, 0);
}

// Stamps are taken in unscaled time for both kinds of wait, so they can be compared while game
// time stands still. The vector is held by reference across the waits.
Routine CountWithWaits(std::vector<double>& stamps, bool realTime) {
    for (int i = 0; i < 3; ++i) {
        stamps.push_back(Time::UnscaledTime());
        if (realTime) {
            co_await WaitForSecondsRealtime(1);
        } else {
            co_await WaitForSeconds(1);
        }
    }
    stamps.push_back(Time::UnscaledTime());
}

TEST_F(SchedulingTest, RoutinesWaitOnGameOrRealTime) {
    for (bool realTime : {false, true}) {
        Time::SetTimeScale(0);
        std::vector<double> stamps;
        double start = Time::UnscaledTime();
        // Three waits of one second give four stamps, the first of them before any frame has run.
        owner.StartCoroutine(CountWithWaits(stamps, realTime));
        EXPECT_EQ(stamps.size(), 1u) << "the first step runs at once";
        RunSeconds(3.5f);
        if (realTime) {
            ASSERT_EQ(stamps.size(), 4u) << "real-time waits run at time scale 0";
            EXPECT_NEAR(stamps[3] - start, 3.0, 0.05);
        } else {
            EXPECT_EQ(stamps.size(), 1u) << "game-time waits are frozen at time scale 0";
            Time::SetTimeScale(1);
            RunSeconds(3.5f);
            EXPECT_EQ(stamps.size(), 4u);
        }
        Time::SetTimeScale(1);
    }
}

Routine Child(int& step) {
    co_await WaitForSeconds(0.5f);
    step = 1;
}

Routine Parent(int& step, bool& done) {
    co_await Child(step);
    // Stays false if the parent went on before the child had finished its wait and set the step.
    done = step == 1;
    co_await NextFrame();
}

TEST_F(SchedulingTest, AwaitingARoutineWaitsForIt) {
    int step = 0;
    bool done = false;
    owner.StartCoroutine(Parent(step, done));
    RunSeconds(0.4f);
    EXPECT_FALSE(done);
    RunSeconds(0.2f);
    EXPECT_TRUE(done);
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(SchedulingTest, RoutinesStopWhenTheObjectIsDeactivatedOrDestroyed) {
    int ticks = 0;
    owner.StartCoroutine(Forever(ticks));
    RunSeconds(0.1f);
    int before = ticks;
    // A tenth of a second is about six frames, so more than 3 ticks proves the routine was running
    // before it is stopped.
    EXPECT_GT(before, 3);
    owner.gameObject().SetActive(false);
    // Switched back on at once, to show that the routine is ended and not merely held while the
    // object is inactive.
    owner.gameObject().SetActive(true);
    RunSeconds(0.1f);
    EXPECT_EQ(ticks, before);

    RoutineId id = owner.StartCoroutine(Forever(ticks));
    owner.StopCoroutine(id);
    // Read after the stop, because starting the routine already ran its first step and added a
    // tick.
    int afterStop = ticks;
    RunSeconds(0.1f);
    EXPECT_EQ(ticks, afterStop);

    owner.StartCoroutine(Forever(ticks));
    GameObject::Destroy(&owner.gameObject());
    RunSeconds(0.1f);
    // Read after some frames, which gives the destruction time to take effect. The owner must not
    // be used from here on.
    int afterDestroy = ticks;
    RunSeconds(0.1f);
    EXPECT_EQ(ticks, afterDestroy);
}

TEST(RandomSourceTest, InclusiveRangesReachBothEndsAndRepeatPerSeed) {
    RandomSource a(7), b(7);
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 400; ++i) {
        int v = a.RangeInclusive(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        ++seen[static_cast<size_t>(v)];
        // Both sources have seed 7 and are drawn in step, so they must agree on each draw.
        EXPECT_EQ(v, b.RangeInclusive(0, 3));
    }
    // 400 draws over four values average 100 each, so more than 60 leaves room for chance but
    // catches an end that is rarely reached.
    for (int count : seen) EXPECT_GT(count, 60);
    for (int i = 0; i < 200; ++i) {
        int v = a.RangeInclusive(95, 99);
        ASSERT_TRUE(v >= 95 && v <= 99);
        float f = a.Range(0.3f, 1.0f);
        ASSERT_TRUE(f >= 0.3f && f <= 1.0f);
    }
}

}  // namespace
