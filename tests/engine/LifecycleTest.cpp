/*
 * Drives the engine's object lifecycle through whole frames and checks which component hooks run,
 * in which order, and what becomes of objects, scenes and transforms. Recorder components append
 * their hook names to one shared event list, which the fixture empties before each test. Tests
 * mostly build objects, run a frame or two to get past the start-up hooks, clear the list, act,
 * and compare what the next frame records. The last two tests use no recorder and check transform
 * arithmetic through reads of world and local poses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by every Recorder, so its order is the call order across objects, not just within one.
std::vector<std::string> gEvents;

// Records its hooks as "<object>.<hook>".
class Recorder : public Component {
public:
    bool throwInUpdate = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // The event is noted before the throw, so a failing Update still shows up in the list.
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { gEvents.push_back(name() + "." + hook); }
};

// Looks up its sibling in Awake, which works only if the whole template exists by then.
class SiblingFinder : public Component {
public:
    bool foundSibling = false;

protected:
    // Dereferences the parent unchecked, so this component belongs only on an object that has one.
    void Awake() override { foundSibling = transform().parent()->Find("Second") != nullptr; }
};

class LifecycleTest : public support::EngineFixture {
protected:
    // The list is a global that outlives a test, so entries left by an earlier one must be dropped
    // here.
    void SetUp() override { gEvents.clear(); }
    // The default of 0.02 is worth one fixed step at time scale 1, so a plain Frame() gives a
    // started component one FixedUpdate.
    void Frame(float dt = 0.02f) { engine.RunFrame(dt); }
};

TEST_F(LifecycleTest, OneFrameRunsHooksInFrameOrder) {
    GameObject::Create("A").AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent itself, before any frame; Start waits for the
    // first frame.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    gEvents.clear();

    Frame(0.02f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}))
        << "a component created outside a frame gets no FixedUpdate before it has started";
    gEvents.clear();

    Frame(0.02f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeWithACap) {
    GameObject::Create("A").AddComponent<Recorder>();
    // A frame of zero length gets Start out of the way without advancing game time, so the cases
    // below count steps for a component that has already started.
    Frame(0.0f);
    auto fixedCount = [] { return std::count(gEvents.begin(), gEvents.end(), std::string("A.FixedUpdate")); };
    struct Case {
        float timeScale;
        float frame;
        int frames;
        long expectedSteps;
    };
    // Sixty frames of 1/60 s make 1 s of game time, and at 0.02 s a step that is 50 steps. Time
    // scale 0 gives none, and ten 0.02 s frames at half speed make 0.1 s, hence 5. The single 1 s
    // frame would be worth 50 steps but is held to 5, which is the cap.
    for (Case c :
         {Case{1, 1 / 60.f, 60, 50}, Case{0, 1 / 60.f, 60, 0}, Case{0.5f, 0.02f, 10, 5}, Case{1, 1.0f, 1, 5}}) {
        gEvents.clear();
        Time::SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) Frame(c.frame);
        // The tolerance of one step allows for rounding and for a part of a step carried over from
        // the previous case.
        EXPECT_NEAR(fixedCount(), c.expectedSteps, 1) << "time scale " << c.timeScale << ", frame " << c.frame;
    }
}

TEST_F(LifecycleTest, TemplateExistsWholeBeforeAnyAwake) {
    Resources::RegisterTemplate("Test/Pair", [](GameObject& root) {
        GameObject::Create("First", &root.transform()).AddComponent<SiblingFinder>();
        GameObject::Create("Second", &root.transform());
    });
    GameObject* clone = Resources::Instantiate("Test/Pair");
    ASSERT_NE(clone, nullptr);
    // The clone is named after the last part of the template path, with "(Clone)" added.
    EXPECT_EQ(clone->name(), "Pair(Clone)");
    EXPECT_TRUE(clone->transform().Find("First")->gameObject().GetComponent<SiblingFinder>()->foundSibling);
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
    GameObject& parent = GameObject::Create("P");
    parent.SetActive(false);
    // Added under an inactive parent, the component gets no Awake, unlike one added to an active
    // object.
    GameObject::Create("C", &parent.transform()).AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(gEvents.empty());

    parent.SetActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    gEvents.clear();
    // Deactivating the parent reaches the child's component as OnDisable alone; nothing is
    // destroyed.
    parent.SetActive(false);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"C.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeverStarts) {
    GameObject& a = GameObject::Create("A");
    // Outside a construction block AddComponent would run Awake and OnEnable at once. The block
    // holds them back so that SetEnabled(false) takes effect first, leaving Awake as the only
    // hook.
    engine.BeginConstruction();
    a.AddComponent<Recorder>().SetEnabled(false);
    engine.EndConstruction();
    Frame();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A.Awake"}));
}

// The frame skips components it has seen idle; one that becomes ready frames later must still
// start on the next frame.
TEST_F(LifecycleTest, AComponentReadyAfterIdleFramesStartsOnTheNextFrame) {
    struct Case {
        const char* how;
        void (*makeReady)(GameObject& parent, Recorder& recorder);
    };
    const Case cases[] = {
        {"enabled", [](GameObject&, Recorder& r) { r.SetEnabled(true); }},
        {"parent activated", [](GameObject& p, Recorder&) { p.SetActive(true); }},
    };
    for (const Case& c : cases) {
        GameObject& parent = GameObject::Create("P");
        Recorder& recorder = GameObject::Create("C", &parent.transform()).AddComponent<Recorder>();
        if (std::string(c.how) == "enabled") {
            recorder.SetEnabled(false);
        } else {
            parent.SetActive(false);
        }
        // Three frames give the engine time to see the component as idle. It was disabled or
        // deactivated before its first frame, so Start is still owed.
        for (int i = 0; i < 3; ++i) Frame();
        gEvents.clear();
        c.makeReady(parent, recorder);
        Frame();
        EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "C.Start"), gEvents.end()) << c.how;
        EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "C.Update"), gEvents.end()) << c.how;
        GameObject::Destroy(&parent);
        // Destruction happens at the end of a frame, so this one removes "P" and "C" before the
        // next case creates objects with the same names.
        Frame();
    }
}

// The frame looks for busy components eight registry slots at a time; wherever one sits in its
// word (first, last, alone, next to another, past the last whole word), each of its hooks runs once
// in creation order.
TEST_F(LifecycleTest, EveryBusyComponentAmongIdleOnesRunsOncePerFrameInOrder) {
    struct Idle : Component {};
    // With eight slots to a word, 0 and 7 are the ends of the first word, 8 and 9 are neighbours,
    // 15 and 16 straddle a boundary, and 40 is alone in its word. Seventy slots fill eight words
    // up to 63, so 64 and 69 fall in the partial ninth.
    const int busy[] = {0, 7, 8, 9, 15, 16, 40, 63, 64, 69};
    for (int slot = 0; slot < 70; ++slot) {
        GameObject& object = GameObject::Create(std::to_string(slot));
        if (std::find(std::begin(busy), std::end(busy), slot) != std::end(busy)) {
            object.AddComponent<Recorder>();
        } else {
            object.AddComponent<Idle>();
        }
    }
    Frame();
    Frame();  // idle ones have turned themselves off by now
    gEvents.clear();
    Frame();
    std::vector<std::string> expected;
    // The hook is the outer loop because a phase runs for all components before the next phase
    // begins: ten FixedUpdates, then ten Updates, then ten LateUpdates.
    for (const char* hook : {"FixedUpdate", "Update", "LateUpdate"}) {
        for (int slot : busy) expected.push_back(std::to_string(slot) + "." + hook);
    }
    EXPECT_EQ(gEvents, expected);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& a = GameObject::Create("A");
    a.AddComponent<Recorder>();
    GameObject::Create("Child", &a.transform()).AddComponent<Recorder>();
    // The handle can be tested after the object is gone, when the reference "a" must no longer be
    // used.
    Handle<GameObject> handle(&a);
    Frame();
    gEvents.clear();

    GameObject::Destroy(&a);
    EXPECT_NE(GameObject::Find("A"), nullptr) << "still there until the frame ends";
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    // The destroying frame still runs the ordinary hooks first, so only the last four events
    // matter. The child is torn down before its parent, each with OnDisable before OnDestroy.
    std::vector<std::string> tail(gEvents.end() - 4, gEvents.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Child.OnDisable", "Child.OnDestroy", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivors) {
    Resources::RegisterScene("Test/First", [] {
        GameObject& keep = GameObject::Create("Keep");
        keep.AddComponent<Recorder>();
        GameObject::DontDestroyOnLoad(keep);
        GameObject::Create("Drop").AddComponent<Recorder>();
    });
    Resources::RegisterScene("Test/Second", [] { GameObject::Create("New").AddComponent<Recorder>(); });
    // LoadSceneNow takes effect without a frame, whereas LoadScene below only queues the change.
    engine.LoadSceneNow("Test/First");
    Frame();
    gEvents.clear();

    engine.LoadScene("Test/Second");
    EXPECT_NE(GameObject::Find("Drop"), nullptr) << "a load waits for the end of the frame";
    Frame();
    EXPECT_EQ(engine.activeScene()->name(), "Test/Second");
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_EQ(GameObject::Find("Drop"), nullptr);
    EXPECT_NE(GameObject::Find("New"), nullptr);
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "Drop.OnDestroy"), gEvents.end());
    EXPECT_EQ(std::find(gEvents.begin(), gEvents.end(), "Keep.OnDestroy"), gEvents.end());
}

TEST_F(LifecycleTest, FindSeesActiveObjectsAndChildPathsSeeInactiveOnes) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& time = GameObject::Create("Time", &canvas.transform());
    GameObject::Create("MinTxt", &time.transform());
    time.SetActive(false);

    EXPECT_EQ(GameObject::Find("Time"), nullptr);
    // The global search fails even on a full path, because "Time" is inactive and takes "MinTxt"
    // with it. The search from a transform ignores the active state.
    EXPECT_EQ(GameObject::Find("Canvas/Time/MinTxt"), nullptr);
    ASSERT_NE(canvas.transform().Find("Time/MinTxt"), nullptr);
    EXPECT_EQ(canvas.transform().Find("Time/Nope"), nullptr);
    time.AddComponent<Recorder>();
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes components on inactive objects, which the default leaves out.
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("Bad").AddComponent<Recorder>().throwInUpdate = true;
    GameObject::Create("Good").AddComponent<Recorder>();
    LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "failed in Update: boom"));
    // LateUpdate comes after the Update phase, so this event proves that the throw stopped neither
    // the other object nor the later phase.
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "Good.LateUpdate"), gEvents.end());
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
    GameObject& parent = GameObject::Create("P");
    parent.transform().SetPosition({10, 5, 0});
    parent.transform().SetEulerAngles({0, 0, 90});
    GameObject& child = GameObject::Create("C");
    child.transform().SetPosition({10, 6, 2});
    child.transform().SetParent(&parent.transform());
    Vec3 local = child.transform().localPosition();
    // The child lies (0, 1, 2) from the parent in world space. Undoing the parent's 90 degree turn
    // about z maps that to (1, 0, 2).
    EXPECT_NEAR(local.x, 1, 1e-5);
    EXPECT_NEAR(local.y, 0, 1e-5);
    EXPECT_NEAR(local.z, 2, 1e-5);
    Vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 6, 1e-5);
}

TEST_F(LifecycleTest, WorldPoseFollowsEveryAncestorChange) {
    Transform& root = GameObject::Create("Root").transform();
    Transform& middle = GameObject::Create("Middle", &root).transform();
    Transform& leaf = GameObject::Create("Leaf", &middle).transform();
    middle.SetLocalPosition({1, 0, 0});
    leaf.SetLocalPosition({0, 2, 0});
    EXPECT_NEAR(leaf.position().y, 2, 1e-5f);  // read once, so later changes must reach a fresh pose

    const unsigned stamp = leaf.changeStamp();
    // The changes add up, so their order matters. The leaf starts at (1, 2, 0) and the root's move
    // makes it (11, 2, 0). Turning middle swings the offset (0, 2) to (-2, 0), giving 10 + 1 - 2 =
    // 9. Doubling the root's scale gives 10 + 2 * (1 - 2) = 8. Detaching with false keeps middle's
    // local pose rather than its world pose, leaving 1 - 2 = -1.
    const struct {
        const char* change;
        void (*apply)(Transform& root, Transform& middle);
        Vec3 leafWorld;
    } cases[] = {
        {"root moves",
         [](Transform& r, Transform&) {
             r.SetPosition({10, 0, 0});
         },
         {11, 2, 0}},
        {"middle turns",
         [](Transform&, Transform& m) {
             m.SetLocalEulerAngles({0, 0, 90});
         },
         {9, 0, 0}},
        {"root scales",
         [](Transform& r, Transform&) {
             r.SetLocalScale({2, 2, 2});
         },
         {8, 0, 0}},
        {"middle leaves root", [](Transform&, Transform& m) { m.SetParent(nullptr, false); }, {-1, 0, 0}},
    };
    unsigned last = stamp;
    for (const auto& c : cases) {
        c.apply(root, middle);
        const Vec3 p = leaf.position();
        EXPECT_NEAR(p.x, c.leafWorld.x, 1e-4f) << c.change;
        EXPECT_NEAR(p.y, c.leafWorld.y, 1e-4f) << c.change;
        // The stamp is compared with the one from the previous step, so each ancestor change has
        // to alter it anew.
        EXPECT_NE(leaf.changeStamp(), last) << c.change;
        last = leaf.changeStamp();
    }
    // Reading changes nothing.
    leaf.rotation();
    EXPECT_EQ(leaf.changeStamp(), last);
}

}  // namespace
