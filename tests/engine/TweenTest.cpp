/*
 * Checks easing curves on their own, then tweens run by the engine frame by frame. A tween is
 * started through static calls, which return a handle for changing, pausing or ending it; the
 * manager advances it each frame, writes the value and runs its completion callback. The tests
 * follow that life through normal ends, kills, targets that die, and callbacks or setters that
 * themselves make and kill tweens. Paths, rotations and jumps are judged by recording the motion
 * frame by frame. Most setters and callbacks capture test locals by reference, so those locals
 * must outlive the running tweens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

// Has to list each ease once; the first curve test compares the length with the last enumerator's
// number.
constexpr Ease kAllEases[] = {
    Ease::Linear,     Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,  Ease::OutExpo,  Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,
    Ease::InOutCirc,  Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::OutBounce, Ease::OutElastic,
};

TEST(EaseCurve, EndsAreExactAndReachedSmoothly) {
    // Holds while the enumerators count up from 0 and OutElastic stays last, so adding an ease
    // before it without listing it here stops the build.
    static_assert(std::size(kAllEases) == static_cast<std::size_t>(Ease::OutElastic) + 1, "every ease listed");
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        // Compared exactly, because a tween has to land on its end value and not merely near it.
        EXPECT_EQ(EaseValue(e, 0), 0.0f);
        EXPECT_EQ(EaseValue(e, 1), 1.0f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << "clamped below";
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << "clamped above";
        // The pinned ends must not hide a curve that misses them.
        EXPECT_NEAR(EaseValue(e, 1e-3f), 0, 0.05f);
        EXPECT_NEAR(EaseValue(e, 1 - 1e-3f), 1, 0.05f);
    }
}

TEST(EaseCurve, KnownValuesInBetween) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values follow from the usual formulas. InQuad at 0.5 is 0.5 squared, 0.25, and OutQuad
    // mirrors it to 0.75. InOutQuad at 0.25 is 2 x 0.0625 = 0.125, and InExpo at 0.5 is 2 to the
    // power -5, 0.03125. The back and elastic eases leave the range 0 to 1 on purpose, so results
    // between the ends must not be clamped.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, 0.292893f},      {Ease::OutSine, 0.5f, 0.707107f},
        {Ease::InOutSine, 0.25f, 0.146447f}, {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},  {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},  {Ease::InCirc, 0.5f, 0.133975f},
        {Ease::OutCirc, 0.5f, 0.866025f},    {Ease::InOutCirc, 0.25f, 0.066987f},  {Ease::InBack, 0.5f, -0.087698f},
        {Ease::OutBack, 0.5f, 1.087698f},    {Ease::InOutBack, 0.25f, -0.099682f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.9f, 0.988125f},   {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "at t=" << c.t;
    }
}

// Records what a tween writes, and can be made to die like a destroyed sprite.
class FakeFade : public Fadeable {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override {
        alpha = a;
        // Counts writes as well as keeping the value, so a test can tell a repeated write of the
        // same alpha from no write at all.
        ++writes;
    }
    const std::shared_ptr<LifeToken>& FadeToken() const override { return token; }

    float alpha = 1;
    int writes = 0;
    // Clearing its alive flag makes the fade look destroyed to the tween while the object stays
    // readable, so a late write can still be seen.
    std::shared_ptr<LifeToken> token = std::make_shared<LifeToken>();
};

class TweenTest : public support::EngineFixture {
protected:
    // Rounds to whole frames, so 0.25 s is exactly 15 frames and does not depend on summed floats.
    void RunSeconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

    // The base fixture's engine is constructed first, so the manager and the target's engine are
    // there for both members.
    TweenManager& tweens = engine.tweens();
    Transform& target = GameObject::Create("Target").transform();
};

TEST_F(TweenTest, TransformTweensLandExactlyAndCompleteOnce) {
    // A parent that is moved and scaled tells world moves from local ones.
    Transform& parent = GameObject::Create("Parent").transform();
    // World is this position plus twice the local one. The start at local (0.7, -1.3, 2.9) is
    // world (11.4, -6.6, 5.8), so a tween that mixes the two spaces ends far from the expected
    // value.
    parent.SetPosition({10, -4, 0});
    parent.SetLocalScale({2, 2, 2});
    struct Case {
        const char* name;
        // Start and read are functions because each case runs on an object of its own that is made
        // later, in the loop.
        std::function<Tween(Transform&)> start;
        std::function<Vec3(const Transform&)> read;
        Vec3 expected;
        float tolerance;  // world values under a scaled parent go through a conversion
    };
    // Local moves and scales are written as given and must match to the bit. The single axis cases
    // also pin the other two axes: MoveX keeps world y at -4 + 2 x -1.3 = -6.6 and z at 5.8.
    const std::vector<Case> cases = {
        {"LocalMove",
         [](Transform& t) {
             return Tweens::LocalMove(t, {0.1f, 0.3f, -7.7f}, 0.5f);
         },
         [](const Transform& t) { return t.localPosition(); },
         {0.1f, 0.3f, -7.7f},
         0},
        {"LocalMoveX",
         [](Transform& t) { return Tweens::LocalMoveX(t, 0.1f, 0.5f); },
         [](const Transform& t) { return t.localPosition(); },
         {0.1f, -1.3f, 2.9f},
         0},
        {"LocalMoveY",
         [](Transform& t) { return Tweens::LocalMoveY(t, 0.3f, 0.5f); },
         [](const Transform& t) { return t.localPosition(); },
         {0.7f, 0.3f, 2.9f},
         0},
        {"Scale",
         [](Transform& t) {
             return Tweens::Scale(t, {0.1f, 0.3f, 3}, 0.5f);
         },
         [](const Transform& t) { return t.localScale(); },
         {0.1f, 0.3f, 3},
         0},
        {"Move",
         [](Transform& t) {
             return Tweens::Move(t, {0.1f, 0.3f, -7.7f}, 0.5f);
         },
         [](const Transform& t) { return t.position(); },
         {0.1f, 0.3f, -7.7f},
         1e-5f},
        {"MoveX",
         [](Transform& t) { return Tweens::MoveX(t, 0.1f, 0.5f); },
         [](const Transform& t) { return t.position(); },
         {0.1f, -4 + 2 * -1.3f, 2 * 2.9f},
         1e-5f},
        {"MoveY",
         [](Transform& t) { return Tweens::MoveY(t, 0.3f, 0.5f); },
         [](const Transform& t) { return t.position(); },
         {10 + 2 * 0.7f, 0.3f, 2 * 2.9f},
         1e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = GameObject::Create(c.name, &parent).transform();
        t.SetLocalPosition({0.7f, -1.3f, 2.9f});
        int completions = 0;
        // Setters hand the tween on, so the chain's result can be kept as the handle.
        Tween tween = c.start(t).OnComplete([&] { ++completions; });
        EXPECT_FLOAT_EQ(tween.Duration(), 0.5f);
        RunSeconds(0.25f);
        EXPECT_GT(Vec3::Distance(c.read(t), c.expected), 1e-3f) << "still on its way";
        EXPECT_EQ(completions, 0);
        // Brings the total to 0.55 s, just past the end.
        RunSeconds(0.3f);
        Vec3 got = c.read(t);
        if (c.tolerance == 0) {
            EXPECT_EQ(got, c.expected);
        } else {
            EXPECT_LT(Vec3::Distance(got, c.expected), c.tolerance);
        }
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
        // Runs on after the end to catch a second completion.
        RunSeconds(0.2f);
        EXPECT_EQ(completions, 1);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, SingleAxisMovesRunSideBySide) {
    target.SetPosition({1, 1, 5});
    // The two overlap and end at different times. If MoveX wrote the whole position from its own
    // start, it would put y back to 1 after MoveY had finished at -2.
    Tweens::MoveX(target, 4, 0.5f);
    Tweens::MoveY(target, -2, 0.3f).SetEase(Ease::InQuad);
    RunSeconds(0.6f);
    EXPECT_EQ(target.position(), Vec3(4, -2, 5));
}

// Holds the values that the four tweens write, and is captured by reference, so it must stay alive
// until they have ended or been killed.
struct Driven {
    float position = 0;
    float floatValue = 0;
    int intValue = 0;
    FakeFade fade;
    int completions = 0;
};

// One tween of each kind of target, each 0 -> 10 (alpha 1 -> 0) over a second.
void StartOneOfEach(Transform& target, Driven& d) {
    // The completions share one counter, so 4 means that all four tweens completed, provided none
    // did so twice.
    auto done = [&d] { ++d.completions; };
    Tweens::MoveX(target, 10, 1).SetEase(Ease::Linear).OnComplete(done);
    Tweens::To([&d] { return d.floatValue; }, [&d](float v) { d.floatValue = v; }, 10, 1)
        .SetEase(Ease::Linear)
        .OnComplete(done);
    Tweens::ToInt([&d] { return d.intValue; }, [&d](int v) { d.intValue = v; }, 10, 1)
        .SetEase(Ease::Linear)
        .OnComplete(done);
    Tweens::Fade(d.fade, 0, 1).SetEase(Ease::Linear).OnComplete(done);
}

TEST_F(TweenTest, KillAllWithoutCompletingLeavesValuesAndRunsNoCallback) {
    Driven d;
    StartOneOfEach(target, d);
    EXPECT_EQ(tweens.ActiveCount(), 4);
    RunSeconds(0.5f);
    // Taken halfway, with the linear ease at about 5 of 10. After the kill these must stay exactly
    // as they are, neither finished nor set back.
    float x = target.position().x, f = d.floatValue, alpha = d.fade.alpha;
    int i = d.intValue;
    EXPECT_NEAR(x, 5, 0.1f);
    EXPECT_NEAR(i, 5, 1);

    Tweens::KillAll();
    EXPECT_EQ(tweens.ActiveCount(), 0);
    RunSeconds(1);
    EXPECT_EQ(d.completions, 0);
    EXPECT_EQ(target.position().x, x);
    EXPECT_EQ(d.floatValue, f);
    EXPECT_EQ(d.intValue, i);
    EXPECT_EQ(d.fade.alpha, alpha);
}

TEST_F(TweenTest, KillAllCompletingJumpsEveryTweenToItsEnd) {
    Driven d;
    StartOneOfEach(target, d);
    RunSeconds(0.25f);
    // The argument asks for the end values and callbacks. The counter is read again a second
    // later, to show that the frames after the kill do not complete anything twice.
    Tweens::KillAll(true);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(d.completions, 4);
    EXPECT_EQ(target.position().x, 10);
    EXPECT_EQ(d.floatValue, 10);
    EXPECT_EQ(d.intValue, 10);
    EXPECT_EQ(d.fade.alpha, 0);
    RunSeconds(1);
    EXPECT_EQ(d.completions, 4);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndEvenBeforeItStarted) {
    target.SetPosition({1, 2, 0});
    int completions = 0;
    // Delayed and relative: the end is only known from the start value, which is not read yet.
    Tween tween = Tweens::Move(target, {3, 0, 0}, 1).SetRelative().SetDelay(5).OnComplete([&] { ++completions; });
    // Still inside the five second delay, so nothing may have moved.
    RunSeconds(0.5f);
    EXPECT_EQ(target.position(), Vec3(1, 2, 0));
    // Has to read the start first and then add the offset: (1, 2, 0) + (3, 0, 0) = (4, 2, 0).
    // Taking the given vector as the end would put the target at (3, 0, 0).
    tween.Kill(true);
    EXPECT_EQ(target.position(), Vec3(4, 2, 0));
    EXPECT_EQ(completions, 1);

    Tween second = Tweens::Scale(target, {2, 2, 2}, 1).OnComplete([&] { ++completions; });
    RunSeconds(0.5f);
    // Does for a tween under way what Kill(true) did for the delayed one: end value, one callback,
    // and nothing more afterwards.
    second.Complete();
    EXPECT_EQ(target.localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(completions, 2);
    RunSeconds(1);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillByObjectTakesOnlyThatObjectsTweens) {
    Transform& other = GameObject::Create("Other").transform();
    float owned = 0;
    int completions = 0;
    auto done = [&] { ++completions; };
    Tweens::Move(target, {5, 0, 0}, 1).OnComplete(done);
    Tweens::Rotate(target, {0, 0, 90}, 1).OnComplete(done);
    // A tween on plain functions has no target to be found by; the token passed last ties it to
    // the object, so killing by object reaches it too.
    Tweens::To([&] { return owned; }, [&](float v) { owned = v; }, 1, 1, target.gameObject().Token()).OnComplete(done);
    Tween survivor = Tweens::Move(other, {5, 0, 0}, 1).OnComplete(done);
    RunSeconds(0.5f);
    Vec3 where = target.position();
    float ownedAt = owned;

    Tweens::Kill(target.gameObject());
    EXPECT_EQ(tweens.ActiveCount(), 1);
    EXPECT_TRUE(survivor.IsActive());
    // Takes the survivor past its one second. The single completion counted below is its own.
    RunSeconds(0.6f);
    EXPECT_EQ(target.position(), where);
    EXPECT_EQ(owned, ownedAt);
    EXPECT_EQ(other.position(), Vec3(5, 0, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenOnADestroyedTargetDiesWithoutTouchingIt) {
    int completions = 0;
    auto done = [&] { ++completions; };

    FakeFade fade;
    // The doomed tweens get their link to a life in three ways: the fade's own token, a token
    // passed in by hand, and a game object's transform.
    Tweens::Fade(fade, 0, 1).OnComplete(done);
    float owned = 0;
    int ownedWrites = 0;
    auto owner = std::make_shared<LifeToken>();
    Tweens::To([&] { return owned; },
               [&](float v) {
                   owned = v;
                   ++ownedWrites;
               },
               1, 1, owner)
        .OnComplete(done);
    GameObject& doomed = GameObject::Create("Doomed");
    Tweens::Move(doomed.transform(), {9, 9, 9}, 1).OnComplete(done);
    Tweens::Jump(doomed.transform(), {9, 9, 9}, 1, 1, 1).OnComplete(done);

    RunSeconds(0.25f);
    // The two tokens are only marked dead, and what they guard stays in place, so the write
    // counters can be read afterwards.
    fade.token->alive = false;
    owner->alive = false;
    GameObject::Destroy(&doomed);  // freed at the end of this frame
    // Counted after the deaths, so any later increase is a write to a dead target.
    int fadeWrites = fade.writes;
    int writes = ownedWrites;
    // A few frames are enough for the manager to notice the deaths and drop the tweens, well
    // before their full second is over.
    RunSeconds(0.1f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    RunSeconds(1);
    EXPECT_EQ(fade.writes, fadeWrites);
    EXPECT_EQ(ownedWrites, writes);
    EXPECT_EQ(completions, 0);

    // A death noticed by Kill(true) is just as quiet.
    FakeFade late;
    Tween tween = Tweens::Fade(late, 0, 1).OnComplete(done);
    // No frame runs between the start and the death, so a single write could come only from the
    // completing kill.
    late.token->alive = false;
    tween.Kill(true);
    EXPECT_EQ(late.writes, 0);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, UnscaledTweenMovesAtTimeScaleZero) {
    Transform& scaled = GameObject::Create("Scaled").transform();
    // SetUpdate(true) puts the tween on unscaled time; the other one keeps to the game clock and
    // serves as the comparison.
    Tween unscaledTween = Tweens::Move(target, {3, 0, 0}, 0.5f).SetUpdate(true);
    Tween scaledTween = Tweens::Move(scaled, {3, 0, 0}, 0.5f);
    Time::SetTimeScale(0);
    RunSeconds(0.25f);
    EXPECT_GT(target.position().x, 1);
    EXPECT_EQ(scaled.position().x, 0);
    RunSeconds(0.3f);
    EXPECT_EQ(target.position().x, 3);
    EXPECT_FALSE(unscaledTween.IsActive());
    EXPECT_EQ(scaled.position().x, 0);
    // At time scale 0 the tween has not ended, it waits with no time elapsed.
    EXPECT_TRUE(scaledTween.IsActive());
    EXPECT_FLOAT_EQ(scaledTween.Elapsed(), 0);
}

// Linear over one second from 0 to 1, so the value equals the tween's own elapsed time. The steps
// add up: 0.25, then nothing at scale 0, then 0.2 x 3 = 0.6 more for 0.85.
TEST_F(TweenTest, PerTweenTimeScaleChangesProgressWhileRunning) {
    float value = 0;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
    RunSeconds(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-3f);

    tween.SetTimeScale(0);
    EXPECT_EQ(tween.TimeScale(), 0);
    RunSeconds(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-3f);

    tween.SetTimeScale(3);
    RunSeconds(0.2f);
    EXPECT_NEAR(value, 0.85f, 1e-3f);
    EXPECT_NEAR(tween.Elapsed(), 0.85f, 1e-3f);

    // It stacks on the game clock.
    Time::SetTimeScale(0.5f);
    // Three frames at 3 x 0.5 = 1.5 times speed add 0.075, which gives 0.925.
    RunSeconds(0.05f);
    EXPECT_NEAR(value, 0.925f, 1e-3f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    float value = 0;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
    RunSeconds(0.25f);
    tween.Pause();
    // A paused tween still counts as active, so activity alone does not tell that it is moving.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    RunSeconds(2);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    // 0.25 + 0.8 passes the full second, while the two paused seconds are not counted.
    RunSeconds(0.8f);
    EXPECT_EQ(value, 1);
}

// Every call on a handle that no longer has a tween must do nothing and report neutral values.
void ExpectHarmless(Tween tween) {
    // Each setter has to return a handle that can be called again even though there is no tween
    // behind it, or the chain would break. The callback reports a failure if it is run by the
    // Kill(true) or Complete below.
    tween.SetEase(Ease::InBack)
        .SetUpdate(true)
        .SetDelay(1)
        .SetTimeScale(3)
        .OnComplete([] { ADD_FAILURE() << "callback on a dead handle"; })
        .SetOrientToPath(true, 0.1f)
        .SetRelative(true);
    tween.Pause();
    tween.Play();
    tween.Kill();
    tween.Kill(true);
    tween.Complete();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // The neutral scale is 1 and not 0, and the 3 set above must not show.
    EXPECT_EQ(tween.TimeScale(), 1);
    EXPECT_EQ(tween.Duration(), 0);
    EXPECT_EQ(tween.Elapsed(), 0);
}

TEST_F(TweenTest, HandleToAFinishedTweenIsHarmless) {
    // The handles die in different ways: this one by running out within the 0.2 s, the next two by
    // the calls that follow.
    Tween completed = Tweens::Move(target, {1, 0, 0}, 0.1f);
    Tween killed = Tweens::Move(target, {1, 0, 0}, 1);
    Tween completedEarly = Tweens::Move(target, {1, 0, 0}, 1);
    RunSeconds(0.2f);
    killed.Kill();
    completedEarly.Complete();
    Tween orphan;
    {
        // Leaving the block destroys this engine along with its tweens, so the handle outlives the
        // manager it came from.
        Engine gone;
        orphan = Tweens::Move(GameObject::Create("Gone").transform(), {1, 0, 0}, 1);
    }
    // The inner engine was current while it lived. The calls below depend on the fixture's engine
    // being current again, so the test stops here if it is not.
    ASSERT_EQ(&Engine::Current(), &engine);

    // A new tween takes over the freed storage; the old handles must not reach it.
    Vec3 before = target.position();
    int completions = 0;
    Tween fresh = Tweens::Move(target, before + Vec3(0, 2, 0), 0.5f).OnComplete([&] { ++completions; });
    // Covers a handle that was never given a tween, then ones that finished, were killed, were
    // completed early or lost their engine.
    for (const Tween& dead : {Tween{}, completed, killed, completedEarly, orphan}) ExpectHarmless(dead);
    // Still playing, at scale 1 and in place: none of the pauses, kills or settings sent through
    // the old handles has reached the new tween.
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(fresh.TimeScale(), 1);
    EXPECT_EQ(target.position(), before);
    RunSeconds(0.6f);
    EXPECT_EQ(target.position(), before + Vec3(0, 2, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CallbacksMayMakeKillAndCompleteTweens) {
    float chained = 0, victim = 0;
    int chainedWrites = 0, completions = 0, victimCompletions = 0;
    // Writes nothing and serves as a timer. Its callback is attached further down, because it
    // needs both this handle and the victim's.
    Tween first = Tweens::ToInt([] { return 0; }, [](int) {}, 0, 0.1f);
    Tween victimTween = Tweens::To([&] { return victim; }, [&](float v) { victim = v; }, 1, 10).OnComplete([&] {
        ++victimCompletions;
    });
    first.OnComplete([&] {
        ++completions;
        first.Kill(true);  // already done: must not run this again
        // Kills another tween from inside the manager's update. It must stop without completing,
        // so its value is compared from the callback's frame on.
        victimTween.Kill();
        Tweens::To([&] { return chained; },
                   [&](float v) {
                       chained = v;
                       ++chainedWrites;
                   },
                   1, 1)
            .SetEase(Ease::Linear);
    });

    // Stops in the very frame the callback ran, so the state before the next update can be
    // checked. The limit of 100 frames keeps a callback that never comes from hanging the test.
    for (int frames = 0; completions == 0 && frames < 100; ++frames) engine.RunFrame(kFrame);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(chainedWrites, 0) << "a tween made in a callback starts with the next update";
    float victimAt = victim;
    engine.RunFrame(kFrame);
    EXPECT_EQ(chainedWrites, 1);
    // One frame of a linear second, so the new tween did not also receive the time of the frame it
    // was made in.
    EXPECT_NEAR(chained, kFrame, 1e-5f);
    RunSeconds(1.1f);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(victim, victimAt);
    EXPECT_EQ(victimCompletions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, SettersMayMakeAndKillTweens) {
    // Collects what the setter does and holds its own tween's handle, so that the setter needs to
    // capture just one pointer.
    struct Probe {
        int made = 0;
        int writes = 0;
        Tween self;
    } probe;
    // One pointer of capture keeps the setter inside its std::function, so it would move with the
    // tween's storage if making tweens could relocate it while the setter runs.
    Probe* p = &probe;
    probe.self = Tweens::To([] { return 0.0f; },
                            [p](float) {
                                // Adds many tweens while the setter is still running, to put
                                // pressure on the storage that holds the setter itself.
                                for (int i = 0; i < 200; ++i)
                                    Tweens::ToInt([] { return 0; }, [](int) {}, 0, 0).OnComplete([p] { ++p->made; });
                                ++p->writes;
                                // The handle is already assigned, since the setter first runs in
                                // the frame below. The completing kill comes after the tween is
                                // dead and must not run the callback.
                                p->self.Kill();
                                p->self.Kill(true);
                            },
                            1, 1)
                     .OnComplete([] { ADD_FAILURE() << "killed from its setter"; });
    engine.RunFrame(kFrame);
    EXPECT_EQ(probe.writes, 1);
    // The 200 new tweens have no length, yet must wait for the next update; the active count of
    // 200 also shows that the killed one is gone.
    EXPECT_EQ(probe.made, 0);
    EXPECT_EQ(tweens.ActiveCount(), 200);
    engine.RunFrame(kFrame);
    EXPECT_EQ(probe.writes, 1);
    EXPECT_EQ(probe.made, 200) << "zero-length tweens complete on the next update";
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ToIntAsAPureDelayFiresAfterItsTime) {
    struct Case {
        const char* name;
        float duration, delay;
    };
    // Three ways to wait one second: all duration, all delay, or 0.4 s after a delay of 0.6 s.
    for (Case c : {Case{"duration", 1.0f, 0.0f}, Case{"delay", 0.0f, 1.0f}, Case{"both", 0.4f, 0.6f}}) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        // Start and end are both 0, so a value of -1 would reveal that the setter was never
        // called.
        int lastWritten = -1;
        Tweens::ToInt([] { return 0; }, [&](int v) { lastWritten = v; }, 0, c.duration)
            .SetDelay(c.delay)
            .OnComplete([&] { ++fired; });
        Frames(57);  // 0.95 s
        EXPECT_EQ(fired, 0);
        // Makes 63 frames, or 1.05 s, so the callback has to come between 0.95 and 1.05 s.
        Frames(6);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(lastWritten, 0);
        RunSeconds(1);
        EXPECT_EQ(fired, 1);
    }

    int fired = 0;
    Tweens::ToInt([] { return 0; }, [](int) {}, 0, 0).OnComplete([&] { ++fired; });
    EXPECT_EQ(fired, 0) << "not on creation";
    engine.RunFrame(kFrame);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, ToIntCountsUpInRoundedSteps) {
    int coins = 3;
    std::vector<int> seen;
    // The getter reads the variable that the setter writes, so the start of 3 has to be kept;
    // reading it anew each frame would compound the count.
    Tweens::ToInt([&] { return coins; },
                  [&](int v) {
                      coins = v;
                      seen.push_back(v);
                  },
                  13, 1)
        .SetEase(Ease::Linear);
    Frames(16);
    EXPECT_EQ(coins, 6) << "3 + 10 * 16/60 = 5.67 rounds to 6";
    RunSeconds(1);
    EXPECT_EQ(coins, 13);
    // Ten steps over 60 frames move by a sixth per frame, so rounding may repeat a number but can
    // neither skip one nor go back.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i] - seen[i - 1], 0);
        EXPECT_LE(seen[i] - seen[i - 1], 1);
    }
}

TEST_F(TweenTest, PathPassesThroughEveryWayPointAtEvenSpeed) {
    const std::vector<Vec3> wayPoints = {{4, 3, 0}, {8, -1, 2}, {12, 2, 0}, {14, 0, -1}};
    for (PathType type : {PathType::CatmullRom, PathType::Linear}) {
        SCOPED_TRACE(type == PathType::Linear ? "linear" : "curve");
        target.SetPosition({0, 0, 0});
        bool done = false;
        Tweens::Path(target, wayPoints, 2, type).OnComplete([&] { done = true; });
        // Starts with the position before the first frame, so the first step can be measured too.
        std::vector<Vec3> trail{target.position()};
        // Two seconds take about 120 frames; the limit ends the loop if the path never completes.
        while (!done && trail.size() < 500) {
            engine.RunFrame(kFrame);
            trail.push_back(target.position());
        }
        ASSERT_TRUE(done);
        EXPECT_EQ(trail.back(), wayPoints.back());
        for (Vec3 p : wayPoints) {
            // A way point can fall between two frames, so the nearest recorded position counts.
            // The straight path is about 19.4 long, or 0.16 per frame, so a sample should lie
            // within about 0.08 of each point.
            float closest = 1e9f;
            for (Vec3 q : trail) closest = std::min(closest, Vec3::Distance(p, q));
            EXPECT_LT(closest, 0.15f) << "way point " << p.x;
        }
        // Linear by default and by arc length: every frame but the last covers the same distance
        // (straight segments cut their corners within a frame, so only the curve is checked).
        if (type == PathType::Linear) continue;
        float first = Vec3::Distance(trail[0], trail[1]);
        // Leaves out the last step, which may be shorter because the path ends within it.
        for (std::size_t i = 2; i + 1 < trail.size(); ++i) {
            EXPECT_NEAR(Vec3::Distance(trail[i - 1], trail[i]), first, first * 0.05f) << "frame " << i;
        }
    }
}

TEST_F(TweenTest, PathOrientationFacesTheTravelDirection) {
    // In the xy plane, as in the game: only the z angle turns, and +x points where it goes, also
    // once the path heads back left.
    const std::vector<Vec3> hill = {{3, 2, 0}, {6, 0, 0}, {3, -3, 0}};
    Tweens::Path(target, hill, 1).SetOrientToPath();
    std::vector<Vec3> positions{target.position()}, facing{target.right()};
    // One frame short of the full second, so the target is still travelling at each sample.
    for (int i = 0; i < 59; ++i) {
        engine.RunFrame(kFrame);
        positions.push_back(target.position());
        facing.push_back(target.right());
        Vec3 euler = target.eulerAngles();
        EXPECT_NEAR(mathf::DeltaAngle(0, euler.x), 0, 0.01f) << "frame " << i;
        EXPECT_NEAR(mathf::DeltaAngle(0, euler.y), 0, 0.01f) << "frame " << i;
    }
    for (std::size_t i = 1; i + 1 < positions.size(); ++i) {
        // The direction at a sample is taken from its neighbours on both sides, which follows a
        // curve better than a one-sided step. A dot product of 0.99 allows about 8 degrees.
        Vec3 travel = (positions[i + 1] - positions[i - 1]).Normalized();
        EXPECT_GT(Vec3::Dot(facing[i], travel), 0.99f) << "frame " << i;
    }
    EXPECT_LT(facing.back().x, -0.5f) << "heading left at the end";
    // Lets the tween finish, so it cannot write over the position set for the next part.
    Frames(2);

    // Out of the plane as well.
    target.SetPosition({0, 0, 0});
    Tweens::Path(target, {{2, 1, -3}, {4, 3, -5}}, 1, PathType::Linear).SetOrientToPath();
    // A sixth of the way along, still on the first straight piece, so the facing is simply that
    // piece's direction.
    Frames(10);
    EXPECT_GT(Vec3::Dot(target.right(), Vec3(2, 1, -3).Normalized()), 0.9999f);
    Frames(55);

    // Looking ahead faces a point further on: here past the corner of an L.
    target.SetPosition({0, 0, 0});
    // The path is 8 long, so looking 0.75 ahead means 6 further on: 4 to the corner and 2 up,
    // about (4, 2, 0).
    Tweens::Path(target, {{4, 0, 0}, {4, 4, 0}}, 1, PathType::Linear).SetOrientToPath(true, 0.75f);
    engine.RunFrame(kFrame);
    Vec3 ahead = Vec3(4, 2, 0) - target.position();
    EXPECT_GT(Vec3::Dot(target.right(), ahead.Normalized()), 0.999f);
}

TEST_F(TweenTest, RotateModesTravelTheExpectedAngle) {
    Transform& parent = GameObject::Create("Parent").transform();
    parent.SetEulerAngles({0, 0, 40});
    Transform& child = GameObject::Create("Child", &parent).transform();
    struct Case {
        const char* name;
        bool local;
        float fromZ, toZ;
        RotateMode mode;
        float expectedTravel;
    };
    // FastBeyond360 turns by the plain difference, so 30 to 840 is 810 degrees. Fast takes the
    // short way: 350 to 10 is +20, and ten whole turns are no travel at all.
    const std::vector<Case> cases = {
        {"ten turns back", false, 0, -3600, RotateMode::FastBeyond360, -3600},
        {"spin on from an angle", false, 30, 30 + 720 + 90, RotateMode::FastBeyond360, 810},
        {"shortest way across zero", false, 350, 10, RotateMode::Fast, 20},
        {"whole turns are no turn", false, 0, -3600, RotateMode::Fast, 0},
        {"local spin under a turned parent", true, 10, 10 + 720, RotateMode::FastBeyond360, 720},
        {"local shortest way", true, 10, 350, RotateMode::Fast, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = c.local ? child : target;
        auto angle = [&] { return c.local ? t.localEulerAngles().z : t.eulerAngles().z; };
        // The local angle serves both cases, since the plain target has no parent to add to it.
        t.SetLocalEulerAngles({0, 0, c.fromZ});
        bool done = false;
        Vec3 to{0, 0, c.toZ};
        (c.local ? Tweens::LocalRotate(t, to, 1, c.mode) : Tweens::Rotate(t, to, 1, c.mode))
            .SetEase(Ease::Linear)
            .OnComplete([&] { done = true; });
        float travel = 0;
        float last = angle();
        for (int i = 0; i < 70 && !done; ++i) {
            engine.RunFrame(kFrame);
            // Adds up the turns frame by frame, because the angle alone cannot show whole turns.
            // This works while a frame turns less than 180 degrees; the fastest case does 3600
            // over 60 frames, or 60 each.
            travel += mathf::DeltaAngle(last, angle());
            last = angle();
        }
        EXPECT_TRUE(done);
        EXPECT_NEAR(travel, c.expectedTravel, 0.5f);
        // Whole turns drop out here, so this checks where the rotation ends and the sum above
        // checks how it got there.
        EXPECT_NEAR(mathf::DeltaAngle(c.toZ, angle()), 0, 0.01f);
    }
}

TEST_F(TweenTest, JumpArcsAboveTheLineAndLands) {
    target.SetPosition({0, 1, 0});
    const Vec3 end{4, 3, 2};
    const float power = 2.5f;
    bool done = false;
    // Two jumps within one second, each rising 2.5 above the straight line.
    Tweens::Jump(target, end, power, 2, 1).OnComplete([&] { done = true; });
    // Height over the straight line, by progress along x; the arcs peak mid-jump.
    std::vector<float> peaks(2, 0.0f);
    float lowestBetween = 1e9f;
    for (int i = 0; i < 70 && !done; ++i) {
        engine.RunFrame(kFrame);
        Vec3 p = target.position();
        float progress = p.x / end.x;
        EXPECT_NEAR(p.z, progress * end.z, 1e-4f) << "x and z move together";
        // The line rises from y 1 to 3, so a quarter of the way along it is at 1.5 and the first
        // peak is near y 4.
        float height = p.y - (1 + progress * (end.y - 1));
        EXPECT_GE(height, -1e-4f);
        // At the end the progress is 1, which would give index 2; the minimum keeps it in the
        // second jump.
        int jump = std::min(1, static_cast<int>(progress * 2));
        peaks[jump] = std::max(peaks[jump], height);
        // Looks for the landing around the middle, where the height has to come back close to the
        // line. One long arc would be at its highest there.
        if (std::fabs(progress - 0.5f) < 0.05f) lowestBetween = std::min(lowestBetween, height);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(target.position(), end);
    EXPECT_NEAR(peaks[0], power, 0.05f);
    EXPECT_NEAR(peaks[1], power, 0.05f);
    EXPECT_LT(lowestBetween, 0.6f) << "lands between the two jumps";
}

}  // namespace
