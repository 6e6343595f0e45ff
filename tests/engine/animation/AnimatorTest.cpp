/*
 * Drives an animator frame by frame and checks which state it is in and which events its handlers
 * saw. SetUp builds a small state machine whose handlers append to a shared list, so one
 * comparison covers both the order of events and the state each fired in. The last test steps a
 * skeleton animation with an engine of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

// The shape of a chaser's animations: standing by, running in a loop with a footstep, and a strike
// that calls its hit in the middle and then stands by again.
class AnimatorTest : public support::EngineFixture {
protected:
    void SetUp() override {
        animator = &GameObject::Create("Chaser").AddComponent<Animator>();
        // StandBy has no length, loop or follow-up state, so it holds until a trigger or Play
        // leaves it. Added first, it is also where the tests expect to start.
        animator->AddState({"StandBy", 0, false, "", {}, ""});
        animator->AddState({"Run", 0.5f, true, "", {{0.25f, "Step"}}, ""});
        animator->AddState({"Attack", 0.8f, false, "StandBy", {{0.3f, "Hit"}, {0.8f, "AttackEnd"}}, "Leave"});
        animator->AddTransition("Run", "StandBy", "Run");
        // An empty source state lets the trigger act from wherever the animator is: Attack is
        // taken from StandBy in one test and from Run in another.
        animator->AddTransition("Attack", "", "Attack");
        animator->AddTransition("Stop", "", "StandBy");
        for (const char* name : {"Step", "Hit", "AttackEnd", "Leave"}) {
            // The state is read while the handler runs, so Leave@Attack shows that the exit event
            // fires before the state changes.
            animator->OnEvent(name, [this, name] { events.push_back(name + std::string("@") + animator->state()); });
        }
    }
    void Run(float seconds) { EngineFixture::Run(seconds, kFrame); }

    Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, TriggersFollowTheirTransitionsAndOthersAreIgnored) {
    EXPECT_EQ(animator->state(), "StandBy");
    animator->SetTrigger("Attack");
    EXPECT_EQ(animator->state(), "Attack");
    animator->SetTrigger("Run");  // only from StandBy
    EXPECT_EQ(animator->state(), "Attack");
    animator->SetTrigger("Dance");
    EXPECT_EQ(animator->state(), "Attack");
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndAStateEndsIntoItsNext) {
    animator->SetTrigger("Run");
    Run(1.3f);  // two and a half loops: steps at 0.25, 0.75, 1.25
    EXPECT_EQ(events, (std::vector<std::string>{"Step@Run", "Step@Run", "Step@Run"}));
    events.clear();
    animator->SetTrigger("Attack");
    // AttackEnd sits at 0.8, exactly the state's length, and must still fire before the exit
    // event. Leaving Run added nothing because its exit event is empty.
    Run(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Hit@Attack", "AttackEnd@Attack", "Leave@Attack"}));
    EXPECT_EQ(animator->state(), "StandBy");
}

TEST_F(AnimatorTest, LeavingAStateByATriggerFiresItsExitButNotItsLaterEvents) {
    animator->SetTrigger("Attack");
    Run(0.2f);
    animator->SetTrigger("Stop");
    // Attack was left at 0.2 s, before Hit at 0.3, so a full second more must bring neither Hit
    // nor AttackEnd.
    Run(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Leave@Attack"}));
}

TEST_F(AnimatorTest, AHandlerThatChangesTheStateStopsTheOldStatesEvents) {
    // Takes the place of the recording handler from SetUp, which is why no Hit entry is expected
    // below.
    animator->OnEvent("Hit", [this] { animator->Play("Run"); });
    animator->SetTrigger("Attack");
    Run(0.4f);
    EXPECT_EQ(animator->state(), "Run");
    EXPECT_EQ(events, (std::vector<std::string>{"Leave@Attack"}));
}

TEST(SkeletonAnimationTest, SettingAnAnimationRestartsItAndTimeFollowsTheScale) {
    Engine engine;
    auto& skeleton = GameObject::Create("Sign").AddComponent<SkeletonAnimation>();
    skeleton.SetSkin("pf2");
    skeleton.SetAnimation("daiji");
    skeleton.timeScale = 2;
    for (int i = 0; i < 5; ++i) engine.RunFrame(kFrame);
    // Five frames of 0.1 s at scale 2 give 1.0.
    EXPECT_NEAR(skeleton.time(), 1.0f, 1e-4f);
    skeleton.SetAnimation("daiji");
    EXPECT_EQ(skeleton.time(), 0);
    EXPECT_EQ(skeleton.skinName, "pf2");
}

}  // namespace
