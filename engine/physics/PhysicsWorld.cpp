/*
 * Owns the Box2D world, advances it in fixed steps and runs a separate pairwise check for 3D
 * trigger boxes. Components register through Add and are held as plain pointers, so they must be
 * removed before they die, or detached when the world goes first. FixedStep pushes pending changes
 * into Box2D, steps it, lets components read the result and then delivers the contacts that the
 * listener queued. Because delivery happens after the step, handlers run with the Box2D world
 * unlocked, and Remove blanks queued events that name a departing collider.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Runs the hook on the object's live components in order. An exception is logged and the next
// component still gets its call, but delivery ends as soon as a handler destroys or deactivates
// the object.
template <typename Hook>
void SendTo(GameObject& object, const char* hookName, Hook hook) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    const auto& components = object.components();
    // By index: a handler may add components.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->Token()->alive) continue;
        try {
            hook(*c);
        } catch (const std::exception& e) {
            Log::Error(Log::Cat(hookName, " on '", object.name(), "' failed: ", e.what()));
        } catch (...) {
            Log::Error(Log::Cat(hookName, " on '", object.name(), "' failed: unknown exception"));
        }
        if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    }
}

Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

// Routes Box2D's callbacks to the world and its components. Box2D calls SayGoodbye for joints and
// fixtures it destroys along with a body, not for those destroyed directly, so the components
// learn that their pointers have gone stale.
struct PhysicsWorld::Callbacks final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit Callbacks(PhysicsWorld& w) : world(w) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        return ca && cb && world.ShouldCollide(*ca, *cb);
    }
    void BeginContact(b2Contact* contact) override { world.RecordContact(*contact, true); }
    void EndContact(b2Contact* contact) override { world.RecordContact(*contact, false); }
    void SayGoodbye(b2Joint* joint) override {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps our pointer as an integer.
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->JointGone();
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = ColliderOf(fixture)) c->FixtureGone(fixture);
    }

    PhysicsWorld& world;
};

// ---- lifetime ----

PhysicsWorld* PhysicsWorld::FindCurrent() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), callbacks_(std::make_unique<Callbacks>(*this)) {
    // All layer pairs collide until told otherwise.
    matrix_.fill(kAllLayers);
    MakeWorld({0.0f, -9.81f});
    pending_.reserve(256);
    delivering_.reserve(256);
    overlaps3D_.reserve(64);
    overlaps3DNow_.reserve(64);
    enters3D_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() { Detach(); }

void PhysicsWorld::MakeWorld(Vec2 gravity) {
    world_ = std::make_unique<b2World>(b2Vec2{gravity.x, gravity.y});
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    b2BodyDef def;
    // Joints with no connected body attach to this body. It belongs to the b2World, so ground_
    // must be set again whenever the world is replaced.
    ground_ = world_->CreateBody(&def);
}

void PhysicsWorld::RenewIfEmpty() {
    // Once the last body, collider and joint have left, a new b2World with the same gravity
    // replaces the old one, dropping its internal state. A locked world is in the middle of a step
    // and must not be freed.
    if (!bodies_.empty() || !colliders_.empty() || !joints_.empty() || world_->IsLocked()) return;
    // The one body expected here is the ground body.
    if (world_->GetBodyCount() != 1 || world_->GetJointCount() != 0) return;  // something built past us
    MakeWorld(gravity());
}

void PhysicsWorld::Detach() {
    // Components that outlive us must not reach into the freed Box2D world.
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    for (Joint2D* j : joints_) j->Detach();
    for (Collider2D* c : colliders_) c->Detach();
    for (Rigidbody2D* b : bodies_) b->Detach();
    for (Collider3D* c : colliders3D_) c->Detach();
    // With the lists empty, a second Detach, such as the destructor's after an explicit call,
    // finds no components to touch.
    joints_.clear();
    colliders_.clear();
    bodies_.clear();
    colliders3D_.clear();
    dirtyJoints_.clear();
}

// ---- settings ----

Vec2 PhysicsWorld::gravity() const { return V(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { world_->SetGravity({gravity.x, gravity.y}); }

void PhysicsWorld::SetIterations(int velocity, int position) {
    // Zero and negative counts are raised to 1.
    velocityIterations_ = std::max(1, velocity);
    positionIterations_ = std::max(1, position);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Layers::Valid(a) || !Layers::Valid(b)) {
        Log::Error(Log::Cat("IgnoreLayerCollision: layer ", a, " or ", b, " is out of range"));
        return;
    }
    // The matrix is kept symmetric so that a lookup may read either row. Ignoring layers 2 and 5
    // clears bit 5 in row 2 and bit 2 in row 5.
    auto& rowA = matrix_[static_cast<size_t>(a)];
    auto& rowB = matrix_[static_cast<size_t>(b)];
    if (ignore) {
        rowA &= ~Layers::Bit(b);
        rowB &= ~Layers::Bit(a);
    } else {
        rowA |= Layers::Bit(b);
        rowB |= Layers::Bit(a);
    }
    // Box2D does not ask the filter again for contacts it already has, so PreStep has the
    // colliders refilter before the next step.
    refilter_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!Layers::Valid(a) || !Layers::Valid(b)) return false;
    return (matrix_[static_cast<size_t>(a)] & Layers::Bit(b)) == 0;
}

LayerMask PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return Layers::Valid(layer) ? matrix_[static_cast<size_t>(layer)] : 0;
}

void PhysicsWorld::SetLayerCollisionMask(int layer, LayerMask mask) {
    if (!Layers::Valid(layer)) return;
    // Going through IgnoreLayerCollision updates the other layers' rows as well. Mask 1 for layer
    // 3 leaves it colliding with layer 0 alone and clears bit 3 in rows 1 to 31.
    for (int other = 0; other < Layers::kCount; ++other)
        IgnoreLayerCollision(layer, other, (mask & Layers::Bit(other)) == 0);
}

void PhysicsWorld::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    // Ordering the pair by address makes (a, b) and (b, a) the same key, so a pair is stored once
    // and found from either side.
    auto key = &a < &b ? std::pair{&a, &b} : std::pair{&b, &a};
    auto it = std::find(ignoredPairs_.begin(), ignoredPairs_.end(), key);
    if (ignore && it == ignoredPairs_.end()) ignoredPairs_.push_back(key);
    if (!ignore && it != ignoredPairs_.end()) ignoredPairs_.erase(it);
    refilter_ = true;
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    auto key = &a < &b ? std::pair{&a, &b} : std::pair{&b, &a};
    return std::find(ignoredPairs_.begin(), ignoredPairs_.end(), key) != ignoredPairs_.end();
}

bool PhysicsWorld::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    int la = a.layer(), lb = b.layer();
    // An out of range layer counts as layer 0 here, which also keeps the matrix index in bounds.
    if (!Layers::Valid(la)) la = 0;
    if (!Layers::Valid(lb)) lb = 0;
    if ((matrix_[static_cast<size_t>(la)] & Layers::Bit(lb)) == 0) return false;
    return ignoredPairs_.empty() || !GetIgnoreCollision(a, b);
}

float PhysicsWorld::InterpolationAlpha() const {
    const double step = engine_.time().fixedDeltaTime;
    // A step of zero or less cannot be divided by and gives 1. Otherwise a lag of 0.005 with a
    // step of 0.02 gives 0.25.
    if (step <= 0) return 1;
    // From the lag itself, not the clocks' difference: that carries the rounding of the whole run
    // before this scene, and smoothed poses are read by the game.
    return static_cast<float>(std::clamp(engine_.fixedLag() / step, 0.0, 1.0));
}

// ---- registration ----

void PhysicsWorld::Add(Rigidbody2D& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) != bodies_.end()) return;
    // Keeps bodies_ sorted by depth, with equal depths in order of arrival. A body of depth 1
    // added to depths 0, 1, 2 goes just before the 2, so loops over the list reach shallower
    // bodies first.
    const int depth = body.Depth();
    auto at = std::find_if(bodies_.begin(), bodies_.end(), [depth](Rigidbody2D* b) { return b->Depth() > depth; });
    bodies_.insert(at, &body);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    std::erase(bodies_, &body);
    RenewIfEmpty();
}

void PhysicsWorld::Add(Collider2D& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    std::erase(colliders_, &collider);
    // Pairs are matched by address, so one left behind could apply to a later collider allocated
    // in the same place.
    std::erase_if(ignoredPairs_, [&collider](const auto& p) { return p.first == &collider || p.second == &collider; });
    // Events still waiting may name it; they are dropped.
    for (auto* list : {&pending_, &delivering_}) {
        // Events are blanked, not erased, because DeliverContacts may be walking delivering_ by
        // index, with Deliver holding a reference to one of them, when a handler gets here.
        for (ContactEvent& e : *list) {
            if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
        }
    }
    RenewIfEmpty();
}

void PhysicsWorld::Add(Joint2D& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsWorld::Remove(Joint2D& joint) {
    std::erase(joints_, &joint);
    // A queued pointer left here would have PreStep call Sync on a joint that has gone.
    std::erase(dirtyJoints_, &joint);
    RenewIfEmpty();
}

// Needs no search for duplicates: Joint2D::MarkDirty returns early while its dirty_ flag is set.
void PhysicsWorld::MarkDirty(Joint2D& joint) { dirtyJoints_.push_back(&joint); }

// Gives joints that could not be built for lack of this body another try the next time the dirty
// queue is drained.
void PhysicsWorld::BodyCreated(Rigidbody2D& body) {
    for (Joint2D* j : joints_) {
        if (j->WaitsFor(body)) j->MarkDirty();
    }
}

void PhysicsWorld::Add(Collider3D& collider) {
    if (std::find(colliders3D_.begin(), colliders3D_.end(), &collider) != colliders3D_.end()) return;
    // A collider that is removed and added again gets a new id, so it counts as a newcomer.
    collider.id_ = next3DId_++;
    colliders3D_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider3D& collider) {
    std::erase(colliders3D_, &collider);
    // Step3D packs one id into each half of a key, so both halves are compared. Erasing keeps the
    // remaining keys sorted, as its binary search requires.
    const std::uint64_t id = collider.id_;
    // Forgetting its overlaps lets it enter afresh when it comes back.
    std::erase_if(overlaps3D_, [id](std::uint64_t key) { return (key >> 32) == id || (key & 0xFFFFFFFFu) == id; });
    // Blanked in place because Step3D may be looping over this list when a handler removes a
    // collider.
    for (auto& [a, b] : enters3D_) {
        if (a == &collider || b == &collider) a = b = nullptr;
    }
}

void PhysicsWorld::OnDestroyObject(GameObject& object) {
    // The components' OnDestroy has released everything; this catches any that never got one.
    auto on = [&object](const Component* c) { return &c->gameObject() == &object; };
    // Release takes entries out of the list being walked, hence the backward loop and the repeated
    // bounds check. Joints go before bodies; the other way round, Box2D would drop a joint with
    // its body and JointGone would queue it for a rebuild.
    for (size_t i = joints_.size(); i-- > 0;) {
        if (i < joints_.size() && on(joints_[i])) joints_[i]->Release();
    }
    for (size_t i = colliders_.size(); i-- > 0;) {
        if (i < colliders_.size() && on(colliders_[i])) colliders_[i]->Release();
    }
    for (size_t i = bodies_.size(); i-- > 0;) {
        if (i < bodies_.size() && on(bodies_[i])) bodies_[i]->Release();
    }
    for (size_t i = colliders3D_.size(); i-- > 0;) {
        if (i < colliders3D_.size() && on(colliders3D_[i])) colliders3D_[i]->Release();
    }
}

// ---- the step ----

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody2D* b : bodies_) b->SyncTransform();
    for (Collider2D* c : colliders_) c->SyncTransform();
}

void PhysicsWorld::FixedStep(float dt) {
    // Joint2D::StepRate uses this to turn the last step's impulses into forces.
    lastDt_ = dt;
    PreStep(dt);
    if (observer_) observer_->BeforeBox2DStep(*world_);
    world_->Step(dt, velocityIterations_, positionIterations_);
    if (observer_) observer_->AfterBox2DStep(*world_);
    // Comes before delivery so that contact handlers see components that have already run
    // AfterStep.
    PostStep();
    DeliverContacts();
    Step3D();
}

void PhysicsWorld::PreStep(float dt) {
    if (refilter_) {
        refilter_ = false;
        for (Collider2D* c : colliders_) c->Refilter();
    }
    for (Collider2D* c : colliders_) c->BeforeStep(dt);
    for (Rigidbody2D* b : bodies_) b->BeforeStep(dt);
    // Joints changed since the last step are remade once, here.
    // Making a joint can make a body, which can mark other joints in turn.
    while (!dirtyJoints_.empty()) {
        // Sync can queue more joints, so the batch is swapped out first; pushing to the list being
        // walked could invalidate the loop. The outer loop repeats until a batch adds nothing.
        syncing_.swap(dirtyJoints_);
        for (Joint2D* j : syncing_) j->Sync();
        syncing_.clear();
    }
    // Runs after the rebuilds: a joint just made has recorded the current mass versions, so
    // MassChanged is called just for joints whose bodies changed mass since.
    for (Joint2D* j : joints_) j->CheckMass();
}

void PhysicsWorld::PostStep() {
    for (Rigidbody2D* b : bodies_) b->AfterStep();
    for (Collider2D* c : colliders_) c->AfterStep();
}

void PhysicsWorld::BeforeUpdate() {
    const float alpha = InterpolationAlpha();
    // A smoothed pose must not undo a move made by code (a revive, a respawn) before a step has
    // taken it. Every move is noted before any pose is written, since a body's write drags the
    // bodies below it along, which is not a move by code.
    for (Rigidbody2D* b : bodies_) b->NoteCodeMove();
    for (Rigidbody2D* b : bodies_) b->Interpolate(alpha);
}

void PhysicsWorld::RecordContact(b2Contact& contact, bool begin) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    // A collider of many shapes touches through many contacts; only the first and last count.
    const bool changed = begin ? a->AddTouch(*b) : a->RemoveTouch(*b);
    // Both colliders are updated even when no event follows, so that a's answer can stand for the
    // pair.
    if (begin) {
        b->AddTouch(*a);
    } else {
        b->RemoveTouch(*a);
    }
    if (!changed) return;
    ContactEvent& e = pending_.emplace_back();
    e.a = a;
    e.b = b;
    e.begin = begin;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    // Box2D computes no contact points for sensors, so a trigger event carries just the two
    // colliders and its flags.
    if (e.trigger) return;
    const b2Body* ba = fa->GetBody();
    const b2Body* bb = fb->GetBody();
    // The midpoint between the mass centres serves when there are no contact points, as in an end
    // event. Otherwise it is replaced by the mean of the points: (1,0) and (3,0) give (2,0).
    b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    if (begin) {
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        e.pointCount = contact.GetManifold()->pointCount;
        e.normal = V(wm.normal);
        if (e.pointCount > 0) at.SetZero();
        for (int i = 0; i < e.pointCount; ++i) {
            e.points[static_cast<size_t>(i)] = V(wm.points[i]);
            e.separations[static_cast<size_t>(i)] = wm.separations[i];
            at += (1.0f / static_cast<float>(e.pointCount)) * wm.points[i];
        }
    }
    // This is B's velocity minus A's at that point, spin included; Deliver flips the sign for B.
    e.relativeVelocity = V(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
}

// Stay callbacks are not delivered: no game code needs them.
void PhysicsWorld::DeliverContacts() {
    if (pending_.empty()) return;
    // Destroying things in a handler can make Box2D report ended contacts. Those go into pending_
    // for the next delivery and leave the list being walked alone.
    delivering_.swap(pending_);
    for (size_t i = 0; i < delivering_.size(); ++i) {
        // A handler may destroy either collider; Remove then clears the event.
        if (delivering_[i].a && delivering_[i].b) Deliver(delivering_[i], true);
        if (delivering_[i].a && delivering_[i].b) Deliver(delivering_[i], false);
    }
    delivering_.clear();
}

// Takes the event by reference on purpose: when a handler destroys a collider, Remove blanks this
// same event, and the checks inside the hooks see it and stop before touching other or own.
void PhysicsWorld::Deliver(const ContactEvent& e, bool toA) {
    Collider2D* own = toA ? e.a : e.b;
    Collider2D* other = toA ? e.b : e.a;
    GameObject& ownObject = own->gameObject();
    Rigidbody2D* body = own->attachedRigidbody();
    // Stays null when the collider sits on the body's own object, so that object is not told
    // twice.
    GameObject* bodyObject = body && &body->gameObject() != &ownObject ? &body->gameObject() : nullptr;
    if (e.trigger) {
        const char* name = e.begin ? "OnTriggerEnter2D" : "OnTriggerExit2D";
        auto send = [&](GameObject& object) {
            SendTo(object, name, [&](Component& c) {
                if (!e.a || !e.b) return;
                if (e.begin) {
                    c.OnTriggerEnter2D(*other);
                } else {
                    c.OnTriggerExit2D(*other);
                }
            });
        };
        send(ownObject);
        if (bodyObject && e.a && e.b) send(*bodyObject);
        return;
    }
    Collision2D collision;
    collision.collider = other;
    collision.otherCollider = own;
    collision.rigidbody = other->attachedRigidbody();
    collision.otherRigidbody = body;
    // The recorded normal points from A to B, and each receiver gets it pointing towards itself.
    // With B above A it is (0,1): A receives (0,-1) and B receives (0,1).
    collision.normal = toA ? -e.normal : e.normal;
    // Either side sees the other's velocity minus its own. If A rests and B falls at (0,-5), A
    // receives (0,-5) and B receives (0,5).
    collision.relativeVelocity = toA ? e.relativeVelocity : -e.relativeVelocity;
    collision.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) {
        collision.contacts[static_cast<size_t>(i)] = ContactPoint2D{e.points[static_cast<size_t>(i)], collision.normal,
                                                                    e.separations[static_cast<size_t>(i)], other, own};
    }
    const char* name = e.begin ? "OnCollisionEnter2D" : "OnCollisionExit2D";
    auto send = [&](GameObject& object) {
        SendTo(object, name, [&](Component& c) {
            if (!e.a || !e.b) return;
            if (e.begin) {
                c.OnCollisionEnter2D(collision);
            } else {
                c.OnCollisionExit2D(collision);
            }
        });
    };
    send(ownObject);
    if (bodyObject && e.a && e.b) send(*bodyObject);
}

// ---- 3D trigger boxes ----

void PhysicsWorld::Step3D() {
    // Fewer than two colliders can form no pair, but remembered overlaps still need a pass to
    // clear them.
    if (colliders3D_.size() < 2 && overlaps3D_.empty()) return;
    overlaps3DNow_.clear();
    enters3D_.clear();
    for (Collider3D* c : colliders3D_) c->UpdateBounds();
    const size_t n = colliders3D_.size();
    for (size_t i = 0; i < n; ++i) {
        Collider3D* a = colliders3D_[i];
        // Starting at i + 1 visits a pair once, so 4 colliders cost 6 tests and the work grows
        // with the square of the count.
        for (size_t j = i + 1; j < n; ++j) {
            Collider3D* b = colliders3D_[j];
            if (!a->isTrigger() && !b->isTrigger()) continue;
            int la = a->layer(), lb = b->layer();
            if (Layers::Valid(la) && (matrix_[static_cast<size_t>(la)] & Layers::Bit(lb)) == 0) continue;
            if (!a->Overlaps(*b)) continue;
            // The lower id goes into the upper half, so ids 7 and 3 give (3 << 32) | 7 in
            // whichever order the colliders come.
            const std::uint64_t lo = std::min(a->id_, b->id_), hi = std::max(a->id_, b->id_);
            const std::uint64_t key = (lo << 32) | hi;
            overlaps3DNow_.push_back(key);
            // A pair absent from the last pass has just begun to overlap. The search relies on
            // overlaps3D_ having been sorted then; a pair that separates drops out of the list
            // with no callback.
            if (!std::binary_search(overlaps3D_.begin(), overlaps3D_.end(), key)) enters3D_.emplace_back(a, b);
        }
    }
    std::sort(overlaps3DNow_.begin(), overlaps3DNow_.end());
    // Swapped before any handler runs, so a Remove from inside one erases keys from the list the
    // next pass will compare against.
    overlaps3D_.swap(overlaps3DNow_);
    for (size_t i = 0; i < enters3D_.size(); ++i) {
        for (int side = 0; side < 2; ++side) {
            Collider3D* own = side == 0 ? enters3D_[i].first : enters3D_[i].second;
            Collider3D* other = side == 0 ? enters3D_[i].second : enters3D_[i].first;
            // The first side's handlers may have removed either collider, which blanks the entry
            // and cancels the second side's call.
            if (!own || !other) break;
            SendTo(own->gameObject(), "OnTriggerEnter", [&](Component& c) {
                // Checked again for each component, since an earlier one on the same object may
                // have removed a collider.
                if (enters3D_[i].first && enters3D_[i].second) c.OnTriggerEnter(*other);
            });
        }
    }
    enters3D_.clear();
}

}  // namespace engine
