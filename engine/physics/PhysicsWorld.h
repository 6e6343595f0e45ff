#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"

class b2World;
class b2Body;
class b2Contact;

namespace engine {

class Rigidbody2D;
class Collider2D;
class Joint2D;
class Collider3D;

// The 2D simulation of one engine, one of the engine's own systems: a Box2D world stepped at each
// fixed step (8 velocity and 3 position iterations), then that step's contacts delivered, then
// the 3D trigger boxes tested. The physics components find it on their own; game code uses
// Physics2D.
class PhysicsWorld final : public FrameSystem {
public:
    static constexpr FramePhases kPhases =
        PhasesOf(FramePhase::FixedStep, FramePhase::BeforeUpdate, FramePhase::Destroy);

    // The world of that engine.
    static PhysicsWorld& Of(Engine& engine) { return engine.System<PhysicsWorld>(); }
    // The current engine's world, or nullptr without an engine.
    static PhysicsWorld* FindCurrent();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Engine& engine() const { return engine_; }

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }
    void SetIterations(int velocity, int position);

    // Which layers meet. All pairs do until told otherwise; symmetric.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    LayerMask GetLayerCollisionMask(int layer) const;
    void SetLayerCollisionMask(int layer, LayerMask mask);
    // Two particular colliders that never touch, on top of the layer matrix.
    void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;

    // Bodies take on transforms moved by code now rather than at the next step (for queries).
    void SyncTransforms();
    // How far game time is past the last step, as a fraction of a step.
    float InterpolationAlpha() const;

    b2World& b2() { return *world_; }
    // Sees the Box2D world just before and just after each of its steps, so that a benchmark can
    // record what the game applied to it in between.
    class StepObserver {
    public:
        virtual ~StepObserver() = default;
        virtual void BeforeBox2DStep(b2World& world) = 0;
        virtual void AfterBox2DStep(b2World& world) = 0;
    };
    void SetStepObserver(StepObserver* observer) { observer_ = observer; }
    // A static body at the origin, the other end of joints connected to the world.
    b2Body& groundBody() { return *ground_; }

    void FixedStep(float dt) override;
    void BeforeUpdate() override;
    void OnDestroyObject(GameObject& object) override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class Collider3D;
    struct Callbacks;

    // A begin or end of touch between two colliders, as the step reported it.
    struct ContactEvent {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool begin = false;
        bool trigger = false;
        int pointCount = 0;
        std::array<Vec2, 2> points{};
        std::array<float, 2> separations{};
        Vec2 normal;            // from a to b
        Vec2 relativeVelocity;  // b's minus a's
    };

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Joint2D& joint);
    void Remove(Joint2D& joint);
    void MarkDirty(Joint2D& joint);
    void Add(Collider3D& collider);
    void Remove(Collider3D& collider);
    // Wakes joints that wait for this body.
    void BodyCreated(Rigidbody2D& body);

    // A new Box2D world with our listeners and a ground body.
    void MakeWorld(Vec2 gravity);
    // Box2D's broad phase hands freed proxies out again in its own order, so a scene built in a used
    // world pairs (and solves) its contacts in another order than in a new one: once the last body,
    // collider and joint are gone, the next scene gets a new world and rides as in a new process.
    void RenewIfEmpty();

    void RecordContact(b2Contact& contact, bool begin);
    void PreStep(float dt);
    void PostStep();
    void DeliverContacts();
    void Deliver(const ContactEvent& e, bool toA);
    void Step3D();
    void Detach();

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Callbacks> callbacks_;
    b2Body* ground_ = nullptr;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    float lastDt_ = 0.02f;
    StepObserver* observer_ = nullptr;

    std::array<LayerMask, Layers::kCount> matrix_{};
    bool refilter_ = false;
    std::vector<std::pair<const Collider2D*, const Collider2D*>> ignoredPairs_;

    std::vector<Rigidbody2D*> bodies_;  // parents before children, so poses write back in order
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Joint2D*> dirtyJoints_;
    std::vector<Joint2D*> syncing_;
    std::vector<Collider3D*> colliders3D_;
    std::uint32_t next3DId_ = 1;

    // Events collect in pending_ and are delivered from delivering_, so that what a handler causes
    // waits for the next step.
    std::vector<ContactEvent> pending_;
    std::vector<ContactEvent> delivering_;
    std::vector<std::uint64_t> overlaps3D_;
    std::vector<std::uint64_t> overlaps3DNow_;
    std::vector<std::pair<Collider3D*, Collider3D*>> enters3D_;
};

}  // namespace engine
