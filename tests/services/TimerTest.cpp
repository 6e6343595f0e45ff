/*
 * Drives a timer service frame by frame on an engine of the test's own, so the tests decide how
 * much time passes and no real clock is involved. Callbacks leave a trace in a counter or a list,
 * frames are run, and the trace is compared with the runs that were due by then. Many callbacks
 * hold references to locals, so no frame may run once those locals are gone while their timer is
 * still registered.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "services/timer/QmTimer.h"
#include "tests/support/EngineFixture.h"

using services::QmTimer;

namespace {

class QmTimerTest : public support::EngineFixture {
protected:
    // Runs frames of `seconds` each; returns the 1-based numbers of the frames on which `runs` grew.
    std::vector<int> FramesWithRuns(const int& runs, int frames, float seconds) {
        // The reference to runs is read before and after each frame, because the callback changes
        // it inside RunFrame. A frame is listed once, however much runs grew in it.
        std::vector<int> out;
        for (int frame = 1; frame <= frames; ++frame) {
            const int before = runs;
            engine.RunFrame(seconds);
            if (runs > before) out.push_back(frame);
        }
        return out;
    }
    void RunSeconds(float seconds, float dt = 0.1f) {
        // A partial frame counts as a whole one: 1.05 s at 0.1 s gives 11 frames, or 1.1 s. The
        // small margin keeps rounding in the summed t from adding a frame when seconds is a
        // multiple of dt.
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.RunFrame(dt);
    }
};

TEST_F(QmTimerTest, FirstRegistrationMakesTheNodeThatOutlivesSceneLoads) {
    engine::Resources::RegisterScene("QmTimerTestScene", [] {});
    EXPECT_EQ(engine::GameObject::Find("TimerNode"), nullptr);
    // The exact tags need the numbering to start afresh for this test.
    EXPECT_EQ(QmTimer::SetTimeout(100, [] {}), 1001);
    EXPECT_EQ(QmTimer::SetTimeout(100, [] {}), 1002);
    engine.LoadSceneNow("QmTimerTestScene");
    engine::GameObject* node = engine::GameObject::Find("TimerNode");
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->GetComponent<QmTimer>(), nullptr);
}

TEST_F(QmTimerTest, RunsOnTheFramesWhereThePeriodHasAccumulated) {
    struct Case {
        float interval;
        int times;
        float frameSeconds;
        int frames;
        std::vector<int> runFrames;
    };
    // In the second case 12 s pass the 10 s interval on frame 3 and leave 2 s, so two more frames
    // of 4 s reach 10 again on frame 5. Nothing is left then, and the next run takes three frames.
    const std::vector<Case> cases = {
        {3, 1, 1, 6, {3}},            // a time-out runs once, at 3 s accumulated
        {10, -1, 4, 8, {3, 5, 8}},    // 12, 20, 32 s: remainder carried
        {1, 2, 0.5f, 10, {2, 4}},     // exactly twice
        {0.5f, -1, 2, 3, {1, 2, 3}},  // at most once a frame
        {1, 0, 1, 3, {1, 2, 3}},      // 0 runs for ever
    };
    for (const Case& c : cases) {
        // The cases share one engine. An endless timer left from the case before would still count
        // into its own runs, which no longer exists.
        QmTimer::ClearTimers();
        int runs = 0;
        const int tag = QmTimer::SetInterval(
            c.interval, [&runs] { ++runs; }, c.times);
        EXPECT_EQ(FramesWithRuns(runs, c.frames, c.frameSeconds), c.runFrames) << "interval " << c.interval;
        // A timer that has used up its runs is gone, while one with times of 0 or -1 is still
        // registered.
        EXPECT_EQ(QmTimer::GetTimer(tag).has_value(), c.times <= 0) << "interval " << c.interval;
    }
}

// A plain object, not a component, so CallerLate is tried on something the engine does not manage.
struct Blinker {
    int blinks = 0;
    void Blink() { ++blinks; }
};

TEST_F(QmTimerTest, CallerLateWaitsOnceForTheSameMethodOnTheSameObject) {
    Blinker a, b;
    QmTimer::CallerLate(1, &a, &Blinker::Blink);
    RunSeconds(0.5f);
    QmTimer::CallerLate(1, &a, &Blinker::Blink);  // already waiting
    QmTimer::CallerLate(1, &b, &Blinker::Blink);  // another object
    // Long enough for both waits to end, and for a second wait on a to show as a second blink had
    // the repeated call added one.
    RunSeconds(2);
    EXPECT_EQ(a.blinks, 1);
    EXPECT_EQ(b.blinks, 1);

    QmTimer::CallerLate(1, &a, &Blinker::Blink);
    RunSeconds(1.05f);
    EXPECT_EQ(a.blinks, 2) << "after it ran, it can be scheduled again";

    // A cleared wait frees the callback for a later CallerLate.
    QmTimer::CallerLate(1, &a, &Blinker::Blink);
    // The waits that ran have left the list, so entry 0 can only be the one just made. The
    // assertion also guards the index.
    ASSERT_EQ(QmTimer::_components.size(), 1u);
    QmTimer::ClearTimer(QmTimer::_components[0].tag);
    QmTimer::CallerLate(1, &a, &Blinker::Blink);
    RunSeconds(1.05f);
    EXPECT_EQ(a.blinks, 3);
}

// The count is static so that it can still be read after the component has been destroyed.
class Counter : public engine::Component {
public:
    static inline int ticks = 0;
    void Tick() { ++ticks; }
};

TEST_F(QmTimerTest, CallerLateOnAComponentThatIsGoneDoesNothing) {
    // A static keeps its value from one test to the next, so it is set back first.
    Counter::ticks = 0;
    Counter& counter = engine::GameObject::Create("Counter").AddComponent<Counter>();
    QmTimer::CallerLate(0.5f, &counter, &Counter::Tick);
    engine::GameObject::Destroy(&counter.gameObject());
    RunSeconds(1);
    EXPECT_EQ(Counter::ticks, 0);
    // The wait itself must be gone too, not just its call skipped.
    EXPECT_TRUE(QmTimer::_components.empty());
}

TEST_F(QmTimerTest, ChangesMadeByACallbackKeepTheWalkInStep) {
    // Three endless timers A, B, C that run every frame; A's callback makes one change.
    struct Case {
        // Both the label in failure messages and the switch that tells A's callback what to do, so
        // the text must match the comparisons there.
        const char* change;
        std::vector<std::string> firstFrame;
        std::vector<std::string> secondFrame;
    };
    const std::vector<Case> cases = {
        {"A clears itself", {"A", "B", "C"}, {"B", "C"}},
        {"A clears B", {"A", "C"}, {"A", "C"}},
        {"A clears all", {"A"}, {}},
        {"A adds D", {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        QmTimer::ClearTimers();
        std::vector<std::string> ran;
        int tagA = 0, tagB = 0;
        const std::string change = c.change;
        // The callback needs tagA and tagB by reference: both are still 0 when it is made and get
        // their values before the first frame runs. A is registered first so that its change comes
        // while B and C are still to be visited.
        tagA = QmTimer::SetInterval(
            0,
            [&, change] {
                ran.push_back("A");
                if (change == "A clears itself") QmTimer::ClearTimer(tagA);
                if (change == "A clears B") QmTimer::ClearTimer(tagB);
                if (change == "A clears all") QmTimer::ClearTimers();
                // Adds D once only: with D in the list the size is 4 on the second frame. D is
                // expected in the very frame that adds it, so the walk must reach entries appended
                // behind it.
                if (change == "A adds D" && QmTimer::_components.size() == 3) {
                    QmTimer::SetInterval(
                        0, [&] { ran.push_back("D"); }, -1);
                }
            },
            -1);
        tagB = QmTimer::SetInterval(
            0, [&] { ran.push_back("B"); }, -1);
        QmTimer::SetInterval(
            0, [&] { ran.push_back("C"); }, -1);

        engine.RunFrame(0.1f);
        EXPECT_EQ(ran, c.firstFrame) << c.change;
        // Emptied so that the second frame is judged alone. It shows whether the change lasted,
        // such as A missing after clearing itself.
        ran.clear();
        engine.RunFrame(0.1f);
        EXPECT_EQ(ran, c.secondFrame) << c.change;
    }
}

TEST_F(QmTimerTest, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
    int failingRuns = 0, otherRuns = 0;
    const int failing = QmTimer::SetInterval(
        1,
        [&] {
            ++failingRuns;
            throw std::runtime_error("banner refresh broke");
        },
        3);
    QmTimer::SetInterval(
        1, [&] { ++otherRuns; }, 3);
    engine::LogCapture log;
    // Makes 21 frames, 2.1 s in all, so each timer is due twice and the third run is still to
    // come.
    RunSeconds(2.05f);
    EXPECT_EQ(failingRuns, 2);
    EXPECT_EQ(otherRuns, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "banner refresh broke"));
    ASSERT_TRUE(QmTimer::GetTimer(failing).has_value());
    // A run that throws is used up like any other: 3 runs less 2 leave 1.
    EXPECT_EQ(QmTimer::GetTimer(failing)->count, 1);
}

TEST_F(QmTimerTest, BackgroundTimeIsNotCounted) {
    int runs = 0;
    QmTimer::SetTimeout(1, [&] { ++runs; });
    RunSeconds(0.5f);
    engine.SetApplicationPaused(true);
    RunSeconds(10);
    engine.SetApplicationPaused(false);
    // Brings the counted time to 0.9 s, just short of the timeout. Had any of the paused 10 s
    // counted, it would have run by now.
    RunSeconds(0.4f);
    EXPECT_EQ(runs, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(runs, 1);
}

TEST_F(QmTimerTest, AResumeWithoutAPauseStartsNoSecondPump) {
    int runs = 0;
    QmTimer::SetInterval(
        0.1f, [&] { ++runs; }, -1);
    engine.RunFrame(0.1f);
    engine.SetApplicationPaused(false);  // some platforms report a resume at start-up
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    RunSeconds(1);
    // One frame before the pause and ten after it. A second walk in each frame would push the
    // count past 11.
    EXPECT_EQ(runs, 11) << "one walk per frame";
}

TEST_F(QmTimerTest, ABackgroundNodeKeepsCountingWhilePaused) {
    int runs = 0;
    QmTimer::SetTimeout(1, [&] { ++runs; });
    // Set before the pause, so that the paused frames that follow are counted towards the timeout.
    QmTimer::Node().GetComponent<QmTimer>()->isBackground = true;
    engine.SetApplicationPaused(true);
    RunSeconds(1.05f);
    EXPECT_EQ(runs, 1);
}

TEST_F(QmTimerTest, ScaledFrameTimeDrivesTheTimers) {
    int runs = 0;
    QmTimer::SetTimeout(1, [&] { ++runs; });
    engine::Time::SetTimeScale(0);
    RunSeconds(5);
    EXPECT_EQ(runs, 0) << "frozen at time scale 0";
    engine::Time::SetTimeScale(0.5f);
    // At half speed 1.9 s count as 0.95 s, and the 0.2 s after that bring the total to 1.05 s.
    RunSeconds(1.9f);
    EXPECT_EQ(runs, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(runs, 1);
    engine::Time::SetTimeScale(1);
}

}  // namespace
