/*
 * Checks which 2D colliders meet, what their contact hooks receive and what handlers may do to the
 * world during delivery. Most tests build a small scene from the Ground and Ball helpers, advance
 * it with Steps and then compare body positions or the text log filled by ContactLog. Objects in a
 * scene share one log, so it shows the order of hooks across objects as well as their number. Two
 * further components, Rearranger and Destroyer, change the scene from inside a collision hook.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// One frame of this length is one physics step, so 50 steps simulate one second.
constexpr float kStep = 0.02f;

// Writes each contact hook it gets as "<object>.<hook>(<other object>)".
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("CollisionEnter", *c.collider);
        lastEnter = c;
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", *c.collider); }
    // Kept after the hook returns, so a test can inspect the collision once stepping is over.
    Collision2D lastEnter;

private:
    void Note(const char* hook, Collider2D& other) { log_.push_back(name() + "." + hook + "(" + other.name() + ")"); }
    std::vector<std::string>& log_;
};

// The default position puts the top of a ground of height 1 at y 0, so a ball resting on it has
// its centre at its own radius.
GameObject& Ground(const char* name, Vec2 size, Vec2 at = {0, -0.5f}) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition({at.x, at.y, 0});
    go.AddComponent<BoxCollider2D>().SetSize(size);
    return go;
}

Rigidbody2D& Ball(const char* name, Vec2 at, float radius = 0.25f) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition({at.x, at.y, 0});
    auto& rb = go.AddComponent<Rigidbody2D>();
    go.AddComponent<CircleCollider2D>().SetRadius(radius);
    return rb;
}

void Steps(Engine& engine, int steps) {
    for (int i = 0; i < steps; ++i) engine.RunFrame(kStep);
}

// Matches whole entries, so the text must have the exact form that Note writes.
size_t Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
}

TEST(PhysicsLayers, TheMatrixDecidesWhichLayersMeetOnAll32) {
    struct Case {
        int ball, ground;
        std::vector<std::pair<int, int>> ignored;
        bool fallsThrough;
    };
    // The cases cover both argument orders, a layer ignoring itself, layers above 16 and a pair
    // ignored twice, which must stay ignored rather than toggle back. Ignoring 8 with 9 must leave
    // 8 with 12 alone.
    const Case cases[] = {
        {0, 0, {}, false},           {8, 9, {{8, 9}}, true},
        {9, 8, {{8, 9}}, true},      {8, 12, {{8, 9}}, false},
        {12, 12, {{12, 12}}, true},  {20, 31, {{31, 20}}, true},  // past Box2D's 16 category bits
        {17, 18, {{17, 20}}, false}, {24, 8, {{8, 24}, {8, 24}}, true},
    };
    for (const Case& c : cases) {
        Engine engine;
        for (auto [a, b] : c.ignored) Physics2D::IgnoreLayerCollision(a, b);
        Ground("Ground", {4, 1}).SetLayer(c.ground);
        Rigidbody2D& ball = Ball("Ball", {0, 1});
        ball.gameObject().SetLayer(c.ball);
        Steps(engine, 50);
        // In one second a free ball drops about 4.9, from 1 to roughly -4, while a held one rests
        // at 0.25. The limit of -1 separates the two clearly.
        EXPECT_EQ(ball.position().y < -1, c.fallsThrough) << "layers " << c.ball << " and " << c.ground;
    }
}

TEST(PhysicsLayers, ChangesAtRunTimeReachExistingContacts) {
    struct Case {
        const char* what;
        void (*change)(GameObject& ball, GameObject& ground);
    };
    const Case cases[] = {
        {"matrix", [](GameObject&, GameObject&) { Physics2D::IgnoreLayerCollision(0, 0); }},
        {"layer of the object",
         [](GameObject& ball, GameObject&) {
             // Has no effect on the pair yet, as both objects are on layer 0. The layer change
             // that follows is what must reach the existing contact.
             Physics2D::IgnoreLayerCollision(0, 21);
             ball.SetLayer(21);
         }},
        {"one pair",
         [](GameObject& ball, GameObject& ground) {
             // Leaves the layers and the matrix untouched, so only this pair of colliders is
             // affected.
             Physics2D::IgnoreCollision(*ball.GetComponent<Collider2D>(), *ground.GetComponent<Collider2D>());
         }},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject& ground = Ground("Ground", {4, 1});
        Rigidbody2D& ball = Ball("Ball", {0, 0.25f});
        Steps(engine, 25);
        // Proves that the ball was resting on the ground before the change; otherwise the later
        // fall would say nothing about existing contacts.
        ASSERT_GT(ball.position().y, 0.2f) << c.what;
        c.change(ball.gameObject(), ground);
        Steps(engine, 50);
        EXPECT_LT(ball.position().y, -1) << c.what;
    }
}

// A rider's sensor under its body passes through a gate: every party hears enter once, then
// exit once, the collider's object before its body's.
std::vector<std::string> RideThroughGate() {
    Engine engine;
    std::vector<std::string> log;
    GameObject& gate = Ground("Gate", {1, 1}, {0, 0});
    gate.GetComponent<Collider2D>()->SetTrigger(true);
    gate.AddComponent<ContactLog>(log);
    GameObject& rider = GameObject::Create("Rider");
    rider.transform().SetPosition({-3, 0, 0});
    auto& body = rider.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    // At 3 units per second for two seconds the rider goes from x -3 to 3. The sensor of radius
    // 0.3 overlaps the gate, half a unit wide each way, from about x -0.8 to 0.8, so it has both
    // entered and left before the steps run out.
    body.SetVelocity({3, 0});
    rider.AddComponent<ContactLog>(log);
    // The sensor has no body of its own and the rider has no collider, so the rider hears of the
    // gate only through its child's shape.
    GameObject& sensor = GameObject::Create("Sensor", &rider.transform());
    sensor.AddComponent<CircleCollider2D>().SetRadius(0.3f);
    sensor.AddComponent<ContactLog>(log);
    Steps(engine, 100);
    return log;
}

TEST(PhysicsContacts, TriggerEntersAndExitsOnceForColliderBodyAndOtherInStableOrder) {
    const std::vector<std::string> log = RideThroughGate();
    for (const char* entry : {"Gate.TriggerEnter(Sensor)", "Sensor.TriggerEnter(Gate)", "Rider.TriggerEnter(Gate)",
                              "Gate.TriggerExit(Sensor)", "Sensor.TriggerExit(Gate)", "Rider.TriggerExit(Gate)"}) {
        EXPECT_EQ(Count(log, entry), 1u) << entry;
    }
    // Together with the counts above, this rules out any further hook, such as the gate naming the
    // rider instead of the sensor.
    ASSERT_EQ(log.size(), 6u);
    auto at = [&log](const std::string& e) { return std::find(log.begin(), log.end(), e) - log.begin(); };
    // The body's object must follow its collider's object directly, with no other hook in between.
    EXPECT_EQ(at("Rider.TriggerEnter(Gate)"), at("Sensor.TriggerEnter(Gate)") + 1);
    EXPECT_LT(at("Gate.TriggerEnter(Sensor)"), at("Gate.TriggerExit(Sensor)"));
    EXPECT_EQ(RideThroughGate(), log) << "the same world gives the same order";
}

TEST(PhysicsContacts, CollisionCarriesPointsNormalAndVelocityFromEachSide) {
    Engine engine;
    std::vector<std::string> log;
    GameObject& ground = Ground("Ground", {4, 1});
    auto& groundLog = ground.AddComponent<ContactLog>(log);
    // The ball's lowest point starts 1 above the ground, so it lands after about 0.45 seconds at
    // roughly 4.4 units per second. That is well within the 40 steps and above the speed limit of
    // 3 checked below.
    Rigidbody2D& ball = Ball("Ball", {0, 1.25f});
    auto& ballLog = ball.gameObject().AddComponent<ContactLog>(log);
    Steps(engine, 40);
    ASSERT_EQ(log, (std::vector<std::string>{"Ground.CollisionEnter(Ball)", "Ball.CollisionEnter(Ground)"}));
    const Collision2D& seenByBall = ballLog.lastEnter;
    EXPECT_EQ(seenByBall.collider, ground.GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.otherRigidbody, &ball);
    // The plain fields describe the object that was hit and the "other" ones the receiver. The
    // ground has no body, so this one is null.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(&seenByBall.gameObject(), &ground);
    ASSERT_EQ(seenByBall.contactCount, 1);
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0, 0.05f);
    EXPECT_NEAR(seenByBall.normal.y, 1, 1e-4f) << "from the ground towards the ball";
    EXPECT_NEAR(groundLog.lastEnter.normal.y, -1, 1e-4f);
    // The velocity is that of the object hit minus the receiver's own: 0 - (-4.4) is about 4.4 for
    // the ball, and the sign flips for the ground.
    EXPECT_GT(seenByBall.relativeVelocity.y, 3) << "the ground rises to meet the falling ball";
    EXPECT_LT(groundLog.lastEnter.relativeVelocity.y, -3);
}

TEST(PhysicsContacts, TouchQueriesIncludeTriggerOverlaps) {
    Engine engine;
    GameObject& ground = Ground("Ground", {4, 1});
    // Spans y -0.5 to 1.5, so the ball resting at 0.25 is inside the zone and on the ground at the
    // same time.
    GameObject& zone = Ground("Zone", {2, 2}, {0, 0.5f});
    zone.GetComponent<Collider2D>()->SetTrigger(true);
    zone.SetLayer(9);
    Rigidbody2D& ball = Ball("Ball", {0, 0.25f});
    Steps(engine, 10);
    EXPECT_TRUE(ball.IsTouchingLayers(Layers::Bit(9)));
    EXPECT_TRUE(ball.IsTouchingLayers(Layers::Bit(0)));
    EXPECT_FALSE(ball.IsTouchingLayers(Layers::Bit(10)));
    EXPECT_TRUE(ball.gameObject().GetComponent<Collider2D>()->IsTouchingLayers(Layers::Bit(9)));
    EXPECT_TRUE(zone.GetComponent<Collider2D>()->IsTouching(*ball.gameObject().GetComponent<Collider2D>()));

    // Larger than needed on purpose: the unused slots stay null, and the returned count says how
    // many were filled.
    std::array<Collider2D*, 4> others{};
    ASSERT_EQ(ball.GetContacts(others), 2);
    EXPECT_NE(std::find(others.begin(), others.end(), ground.GetComponent<Collider2D>()), others.end());
    EXPECT_NE(std::find(others.begin(), others.end(), zone.GetComponent<Collider2D>()), others.end());
    std::array<ContactPoint2D, 8> points{};
    EXPECT_EQ(ball.GetContacts(points), 2) << "one point on the ground, one for the overlap";
    std::array<ContactPoint2D, 1> one{};
    EXPECT_EQ(ball.GetContacts(one), 1) << "never past the caller's array";
}

// Recreating fixtures must end and begin contacts, so the game hears the change.
TEST(PhysicsContacts, DisablingOrRetypingAColliderEndsItsContacts) {
    struct Case {
        const char* what;
        // Plain function pointers, so the lambdas in the table cannot capture and must work
        // through the collider they are given.
        void (*off)(Collider2D&);
        void (*on)(Collider2D&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"disabled and enabled",
         [](Collider2D& c) { c.SetEnabled(false); },
         [](Collider2D& c) { c.SetEnabled(true); },
         {"Ball.CollisionEnter(Ground)", "Ball.CollisionExit(Ground)", "Ball.CollisionEnter(Ground)"}},
        {"object deactivated",
         [](Collider2D& c) { c.gameObject().SetActive(false); },
         [](Collider2D& c) { c.gameObject().SetActive(true); },
         {"Ball.CollisionEnter(Ground)", "Ball.CollisionExit(Ground)", "Ball.CollisionEnter(Ground)"}},
        {"made a trigger and back",
         [](Collider2D& c) { c.SetTrigger(true); },
         [](Collider2D& c) { c.SetTrigger(false); },
         {"Ball.CollisionEnter(Ground)", "Ball.CollisionExit(Ground)", "Ball.TriggerEnter(Ground)",
          "Ball.TriggerExit(Ground)", "Ball.CollisionEnter(Ground)"}},
    };
    for (const Case& c : cases) {
        Engine engine;
        std::vector<std::string> log;
        Collider2D& ground = *Ground("Ground", {4, 1}).GetComponent<Collider2D>();
        // Starts 0.05 above its resting height, so the first contact begins during the steps and
        // is logged as an enter.
        Rigidbody2D& ball = Ball("Ball", {0, 0.3f});
        ball.gameObject().AddComponent<ContactLog>(log);
        Steps(engine, 10);
        c.off(ground);
        // Checked before any step runs: the solid shape must be gone at once, either removed or
        // turned into a trigger.
        EXPECT_FALSE(ground.HasShape() && !ground.isTrigger()) << c.what;
        // Two steps are enough to report the change, yet the unsupported ball sinks only about
        // 0.01, so it can settle on top again.
        Steps(engine, 2);
        c.on(ground);
        Steps(engine, 30);
        EXPECT_EQ(log, c.expected) << c.what;
        EXPECT_NEAR(ball.position().y, 0.25f, 0.02f) << c.what << ": back on the ground";
    }
}

// A handler that pulls the world about takes effect at the next step and breaks nothing.
class Rearranger : public Component {
public:
    // Both pointers must be set before the first collision, because the hook uses them without a
    // null check.
    Joint2D* joint = nullptr;
    Collider2D* gate = nullptr;
    bool jointBuiltAfterHandler = false;
    int gateEnters = 0;
    void OnCollisionEnter2D(const Collision2D&) override {
        joint->SetEnabled(false);
        gate->SetEnabled(true);
        // Read inside the hook, so the test can tell whether the joint was still built right after
        // being disabled.
        jointBuiltAfterHandler = joint->IsBuilt();
    }
    // Adds 1 for the gate and 0 for any other trigger.
    void OnTriggerEnter2D(Collider2D& other) override { gateEnters += &other == gate; }
};

TEST(PhysicsContacts, HandlerMayDisableAJointAndEnableAColliderMidDelivery) {
    Engine engine;
    Ground("Ground", {4, 1});
    Rigidbody2D& ball = Ball("Ball", {0, 1});
    // The gate covers the ball's resting place, from y -0.25 to 0.75. It is disabled while the
    // ball falls through, so the one enter expected below can only come from enabling it in the
    // handler.
    GameObject& gateObject = Ground("Gate", {1, 1}, {0, 0.25f});
    auto& gate = *gateObject.GetComponent<Collider2D>();
    gate.SetTrigger(true);
    gate.SetEnabled(false);
    Rigidbody2D& bob = Ball("Bob", {5, 3});
    auto& rope = bob.gameObject().AddComponent<DistanceJoint2D>();
    // Hangs the bob 1 below the anchor, exactly the rope's length. The ground ends at x 2, so
    // nothing catches the bob at x 5 once the rope goes.
    rope.SetConnectedAnchor({5, 4});
    rope.SetDistance(1);
    auto& handler = ball.gameObject().AddComponent<Rearranger>();
    handler.joint = &rope;
    handler.gate = &gate;
    Steps(engine, 60);
    EXPECT_TRUE(handler.jointBuiltAfterHandler) << "the joint goes at the next step, not inside the handler";
    EXPECT_FALSE(rope.IsBuilt());
    EXPECT_EQ(handler.gateEnters, 1);
    EXPECT_LT(bob.position().y, 2) << "the bob fell once its rope went";
}

// Destroys an object the moment its owner is hit, while the rest of the step is still delivered.
class Destroyer : public Component {
public:
    GameObject* target = nullptr;
    void OnCollisionEnter2D(const Collision2D&) override {
        if (target) GameObject::DestroyImmediate(target);
        // Cleared so that a later hit does not destroy the same object twice. This writes to the
        // component after the target is gone, so the target must not be the owner or one of its
        // parents.
        target = nullptr;
    }
};

TEST(PhysicsContacts, HandlerMayDestroyEitherPartyAtOnce) {
    for (bool groundDestroysBall : {true, false}) {
        Engine engine;
        std::vector<std::string> log;
        GameObject& ground = Ground("Ground", {4, 1});
        ground.AddComponent<ContactLog>(log);
        Rigidbody2D& ball = Ball("Ball", {0, 0.5f});
        GameObject& shell = GameObject::Create("Shell", &ball.transform());
        // The shell's shape belongs to the ball's body and is larger than the ball's own circle of
        // 0.25, so it reaches the ground first.
        shell.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        shell.AddComponent<ContactLog>(log);
        ball.gameObject().AddComponent<ContactLog>(log);
        GameObject& killer = groundDestroysBall ? ground : shell;
        killer.AddComponent<Destroyer>().target = groundDestroysBall ? &ball.gameObject() : &ground;
        Steps(engine, 30);
        for (const std::string& entry : log) {
            if (groundDestroysBall) {
                // A search limited to position 0 is a prefix test: each entry must have been
                // written by the ground.
                EXPECT_EQ(entry.rfind("Ground.", 0), 0u) << entry << ": nothing reaches the destroyed ball";
            } else {
                // The ground is destroyed here, so its contacts must end without an exit hook on
                // the shell or the ball.
                EXPECT_EQ(entry.find("Exit"), std::string::npos) << entry;
            }
        }
        // Keeps the loop above from passing merely because no hook was logged.
        EXPECT_FALSE(log.empty());
    }
}

TEST(PhysicsContacts, DestroyingAnObjectTakesItsBodyShapesAndJointsAlong) {
    Engine engine;
    std::vector<std::string> log;
    Ground("Ground", {10, 1}).AddComponent<ContactLog>(log);
    Rigidbody2D& frame = Ball("Frame", {0, 1});
    Rigidbody2D& wheel = Ball("Wheel", {1, 1});
    auto& link = frame.gameObject().AddComponent<DistanceJoint2D>();
    link.SetConnectedBody(&wheel);
    link.SetAutoConfigureDistance(true);
    Steps(engine, 30);
    // The joint must exist first, or finding it unbuilt later would prove nothing.
    ASSERT_TRUE(link.IsBuilt());
    GameObject::Destroy(&wheel.gameObject());
    Steps(engine, 2);
    EXPECT_FALSE(link.IsBuilt());
    // The joint's owner is still alive, so the link can be asked and must report the loss of its
    // partner.
    EXPECT_TRUE(link.IsBroken());
    EXPECT_EQ(Count(log, "Ground.CollisionExit(Wheel)"), 0u) << "a destroyed collider's contacts end silently";
    // This is the wheel's resting centre, above the ground's top at y 0, so a hit could only come
    // from a shape the wheel left behind.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0.25f}), nullptr);
    GameObject::Destroy(&frame.gameObject());
    Steps(engine, 2);
    // The same check for the object that owned the joint.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.25f}), nullptr);
}

}  // namespace
