#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "RawWorldCopy.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench {

namespace detail {
// Box2D keeps the forces gathered for the coming step private; an explicit instantiation may name
// private members, which is how the recorder reads them without a patched Box2D.
struct BodyForce {
    using type = b2Vec2 b2Body::*;
    friend type Member(BodyForce);
};
struct BodyTorque {
    using type = float b2Body::*;
    friend type Member(BodyTorque);
};
template <typename Tag, typename Tag::type M>
struct Expose {
    friend typename Tag::type Member(Tag) { return M; }
};
template struct Expose<BodyForce, &b2Body::m_force>;
template struct Expose<BodyTorque, &b2Body::m_torque>;
}  // namespace detail

// What the game did to Box2D between two steps, recorded in a game run and applied again, step by
// step, to a raw copy of its world: motors, forces, torques, impulses and velocity sets, moves,
// bodies and joints made, enabled or gone. The copy's riders then ride the track as the game's do,
// and stepping it is Box2D's share of the same physical work: the floor the game is measured on.
class GameInputReplay final : public engine::PhysicsWorld::StepObserver {
public:
    explicit GameInputReplay(engine::PhysicsWorld& world) : world_(world) { world_.SetStepObserver(this); }
    ~GameInputReplay() override { Detach(); }
    GameInputReplay(const GameInputReplay&) = delete;
    GameInputReplay& operator=(const GameInputReplay&) = delete;

    // Stops recording; the game world may go on without it.
    void Detach() { world_.SetStepObserver(nullptr); }

    int recordedSteps() const { return static_cast<int>(steps_.size()); }
    int stepsReplayed() const { return next_; }
    RawCopy& copy() { return *copy_; }

    // Applies the next recorded step's inputs to the copy and steps it.
    void Step() {
        const StepRange& s = steps_[next_++];
        for (std::uint32_t i = s.firstEvent; i < s.endEvent; ++i) Apply(events_[i]);
        for (std::uint32_t i = s.firstJoint; i < s.endJoint; ++i) Apply(jointInputs_[i]);
        for (std::uint32_t i = s.firstBody; i < s.endBody; ++i) Apply(bodyInputs_[i]);
        copy_->Step();
    }

    // How far the copy's dynamic bodies are from the game's after the steps replayed so far:
    // the largest distance and the mean over them, in metres.
    struct Drift {
        float max = 0;
        float mean = 0;
    };
    // Puts the copy's moving bodies where the game's were after the last step replayed, so that
    // the copy follows the game over a long run rather than drifting off into its own race.
    void Resync() {
        if (next_ == 0) return;
        for (const Follow& f : afterStep_[next_ - 1]) {
            f.copy->SetTransform(f.position, f.angle);
            f.copy->SetLinearVelocity(f.velocity);
            f.copy->SetAngularVelocity(f.spin);
        }
    }
    Drift DriftNow() const {
        Drift d;
        int n = 0;
        for (const Follow& f : afterStep_[next_ - 1]) {
            const float e = (f.copy->GetPosition() - f.position).Length();
            d.max = std::max(d.max, e);
            d.mean += e;
            ++n;
        }
        if (n) d.mean /= static_cast<float>(n);
        return d;
    }

    void BeforeBox2DStep(b2World& world) override {
        if (!copy_) copy_ = std::make_unique<RawCopy>(world, RawCopy::Joints::Leave);
        StepRange s;
        s.firstEvent = static_cast<std::uint32_t>(events_.size());
        s.firstJoint = static_cast<std::uint32_t>(jointInputs_.size());
        s.firstBody = static_cast<std::uint32_t>(bodyInputs_.size());
        NoteBodies(world);
        NoteJoints(world);
        s.endEvent = static_cast<std::uint32_t>(events_.size());
        s.endJoint = static_cast<std::uint32_t>(jointInputs_.size());
        s.endBody = static_cast<std::uint32_t>(bodyInputs_.size());
        steps_.push_back(s);
    }

    void AfterBox2DStep(b2World& world) override {
        std::vector<Follow>& follow = afterStep_.emplace_back();
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            auto it = bodies_.find(b);
            if (it == bodies_.end()) continue;
            Body& t = it->second;
            t.stepped = b->IsEnabled();
            t.position = b->GetPosition();
            t.angle = b->GetAngle();
            t.velocity = b->GetLinearVelocity();
            t.spin = b->GetAngularVelocity();
            t.awake = b->IsAwake();
            if (b->GetType() == b2_dynamicBody && t.stepped)
                follow.push_back({t.copy, t.position, t.angle, t.velocity, t.spin});
        }
    }

private:
    struct StepRange {
        std::uint32_t firstEvent, endEvent, firstJoint, endJoint, firstBody, endBody;
    };
    // How a body's motion changed: a push adds to it (impulses, a velocity changed on a moving
    // body), a drive sets its velocity (a kinematic or relocked body), a place its whole state.
    enum class Mode : std::uint8_t { Push, Drive, Place };
    // Whether the game woke the body or put it to sleep.
    enum class Wake : std::uint8_t { Keep, Wake, Sleep };
    struct BodyInput {
        b2Body* body;
        Mode mode;
        Wake wake;
        b2Vec2 velocity;  // m/s, added by a push, set otherwise
        float spin;       // rad/s, the same
        b2Vec2 position;  // a place only
        float angle;
        b2Vec2 force;  // at the centre of mass (N)
        float torque;  // N·m
    };
    // A joint's settings that the game changes as it rides: the motor of a wheel or hinge (speed,
    // torque, and a wheel's spring), a distance joint's lengths and spring.
    struct JointState {
        bool motor = false;
        std::array<float, 5> v{};
        bool operator==(const JointState&) const = default;
    };
    struct JointInput {
        int slot;
        JointState state;
    };
    // A body turned on or off; a joint made or let go.
    struct Event {
        enum class Kind : std::uint8_t {
            Enable,
            Disable,
            MakeJoint,
            DropJoint,
            Mass,
            Lock,
            Unlock,
            MakeFixture,
            DropFixture
        } kind;
        b2Body* body = nullptr;
        int slot = -1;
        JointDef def{};
        b2MassData mass{};
        static Event On(Kind kind, b2Body* body) { return {kind, body, -1, {}, {}}; }
        static Event OfJoint(Kind kind, int slot, const JointDef& def = {}) { return {kind, nullptr, slot, def, {}}; }
        static Event Weigh(b2Body* body, const b2MassData& mass) { return {Kind::Mass, body, -1, {}, mass}; }
        static Event OfFixture(Kind kind, b2Body* body, int slot) { return {kind, body, slot, {}, {}}; }
    };
    // A game fixture, told from a later one at the same address by its collider.
    struct Fixture {
        b2Fixture* fixture;
        std::uintptr_t collider;
        int slot;
        bool operator==(const Fixture& o) const { return fixture == o.fixture && collider == o.collider; }
    };
    // A fixture the game made after the copy, with its own shape.
    struct Made {
        std::unique_ptr<b2Shape> shape;
        b2FixtureDef def;
        int slot;
    };
    // What the recorder last saw of a game body.
    struct Body {
        b2Body* copy = nullptr;
        bool seen = false;
        bool enabled = false;
        bool stepped = false;  // enabled through the last step, so its state after it is known
        b2Vec2 position, velocity;
        float angle = 0, spin = 0;
        bool awake = false;
        bool locked = false;
        b2MassData mass{};
        std::vector<Fixture> fixtures;
    };
    struct Joint {
        int slot;
        b2Body* a;
        b2Body* b;
        bool seen = false;
        JointState state;
    };
    struct Follow {
        b2Body* copy;
        b2Vec2 position;
        float angle;
        b2Vec2 velocity;
        float spin;
    };

    static JointState StateOf(b2Joint& j) {
        JointState s;
        switch (j.GetType()) {
            case e_wheelJoint: {
                auto& w = static_cast<b2WheelJoint&>(j);
                s.motor = w.IsMotorEnabled();
                s.v = {w.GetMotorSpeed(), w.GetMaxMotorTorque(), w.GetStiffness(), w.GetDamping(), 0};
                break;
            }
            case e_revoluteJoint: {
                auto& r = static_cast<b2RevoluteJoint&>(j);
                s.motor = r.IsMotorEnabled();
                s.v = {r.GetMotorSpeed(), r.GetMaxMotorTorque(), 0, 0, 0};
                break;
            }
            case e_distanceJoint: {
                auto& d = static_cast<b2DistanceJoint&>(j);
                s.v = {d.GetLength(), d.GetMinLength(), d.GetMaxLength(), d.GetStiffness(), d.GetDamping()};
                break;
            }
            default: break;
        }
        return s;
    }

    void NoteBodies(b2World& world) {
        for (auto& [b, t] : bodies_) t.seen = false;
        for (b2Body* b : RawCopy::Reversed(world.GetBodyList())) {
            auto [it, made] = bodies_.try_emplace(b);
            Body& t = it->second;
            t.seen = true;
            if (made) {
                t.copy = copy_->CopyOf(b);
                b->GetMassData(&t.mass);
                t.locked = b->IsFixedRotation();
                const bool copied = t.copy;
                // Made by the game since the copy: copied off, and turned on at this step.
                if (!copied) t.copy = copy_->CopyBody(*b);
                for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                    t.fixtures.push_back({f, f->GetUserData().pointer, NewFixtureSlot(copy_->CopyOf(f))});
                if (copied) {
                    t.enabled = t.stepped = b->IsEnabled();
                    Remember(t, *b);
                    continue;
                }
                t.copy->SetEnabled(false);
            }
            NoteFixtures(*b, t);
            // Box2D stops the spin of a body it locks: its motion is then set, not added to.
            const bool relocked = b->IsFixedRotation() != t.locked;
            if (relocked) {
                t.locked = b->IsFixedRotation();
                events_.push_back(Event::On(t.locked ? Event::Kind::Lock : Event::Kind::Unlock, t.copy));
            }
            // After the fixtures and the lock, which make Box2D work the mass out anew.
            b2MassData mass;
            b->GetMassData(&mass);
            if (mass.mass != t.mass.mass || mass.I != t.mass.I || mass.center != t.mass.center) {
                events_.push_back(Event::Weigh(t.copy, mass));
                t.mass = mass;
            }
            const bool enabled = b->IsEnabled();
            if (enabled != t.enabled) {
                events_.push_back(Event::On(enabled ? Event::Kind::Enable : Event::Kind::Disable, t.copy));
                t.enabled = enabled;
            }
            if (!enabled) continue;
            BodyInput in{t.copy,
                         Mode::Place,
                         Wake::Keep,
                         b->GetLinearVelocity(),
                         b->GetAngularVelocity(),
                         b->GetPosition(),
                         b->GetAngle(),
                         b->*Member(detail::BodyForce{}),
                         b->*Member(detail::BodyTorque{})};
            bool changed = true;
            if (t.stepped) {
                const bool moved = b->GetPosition() != t.position || b->GetAngle() != t.angle;
                changed = moved || in.velocity != t.velocity || in.spin != t.spin;
                if (moved) {
                    in.mode = Mode::Place;
                } else if (b->GetType() == b2_kinematicBody || relocked) {
                    in.mode = Mode::Drive;
                } else {
                    in.mode = Mode::Push;
                    in.velocity -= t.velocity;
                    in.spin -= t.spin;
                }
                if (b->IsAwake() != t.awake) in.wake = b->IsAwake() ? Wake::Wake : Wake::Sleep;
            } else {
                in.wake = b->IsAwake() ? Wake::Wake : Wake::Sleep;
            }
            if (changed || in.wake != Wake::Keep || in.force != b2Vec2_zero || in.torque != 0) {
                if (!changed) in.mode = Mode::Push, in.velocity = b2Vec2_zero, in.spin = 0;
                bodyInputs_.push_back(in);
            }
        }
        for (auto it = bodies_.begin(); it != bodies_.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            if (it->second.enabled) events_.push_back(Event::On(Event::Kind::Disable, it->second.copy));
            copy_->Forget(it->first);
            it = bodies_.erase(it);
        }
    }

    int NewFixtureSlot(b2Fixture* copy) {
        fixtureSlots_.push_back(copy);
        return static_cast<int>(fixtureSlots_.size()) - 1;
    }

    void NoteFixtures(b2Body& b, Body& t) {
        now_.clear();
        for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) now_.push_back({f, f->GetUserData().pointer, -1});
        auto same = [](const std::vector<Fixture>& x, const std::vector<Fixture>& y) {
            return std::equal(x.begin(), x.end(), y.begin(), y.end());
        };
        if (same(now_, t.fixtures)) return;
        auto has = [](const std::vector<Fixture>& in, const Fixture& f) {
            return std::find(in.begin(), in.end(), f) != in.end();
        };
        for (const Fixture& old : t.fixtures)
            if (!has(now_, old)) events_.push_back(Event::OfFixture(Event::Kind::DropFixture, t.copy, old.slot));
        // Box2D lists the newest first: made from the tail, the copy's list keeps the same order.
        for (auto it = now_.rbegin(); it != now_.rend(); ++it) {
            auto kept = std::find(t.fixtures.begin(), t.fixtures.end(), *it);
            if (kept != t.fixtures.end()) {
                it->slot = kept->slot;
                continue;
            }
            it->slot = NewFixtureSlot(nullptr);
            Made m{CloneShape(*it->fixture->GetShape()), RawCopy::DefOf(*it->fixture), it->slot};
            made_.push_back(std::move(m));
            events_.push_back(Event::OfFixture(Event::Kind::MakeFixture, t.copy, static_cast<int>(made_.size()) - 1));
        }
        t.fixtures = now_;
    }

    static std::unique_ptr<b2Shape> CloneShape(const b2Shape& s) {
        switch (s.GetType()) {
            case b2Shape::e_circle: return std::make_unique<b2CircleShape>(static_cast<const b2CircleShape&>(s));
            case b2Shape::e_edge: return std::make_unique<b2EdgeShape>(static_cast<const b2EdgeShape&>(s));
            case b2Shape::e_polygon: return std::make_unique<b2PolygonShape>(static_cast<const b2PolygonShape&>(s));
            case b2Shape::e_chain: {
                // A chain owns its vertices: copied through its maker, never member by member.
                const auto& c = static_cast<const b2ChainShape&>(s);
                auto to = std::make_unique<b2ChainShape>();
                to->CreateChain(c.m_vertices, c.m_count, c.m_prevVertex, c.m_nextVertex);
                return to;
            }
            default: return nullptr;
        }
    }

    static void Remember(Body& t, b2Body& b) {
        t.position = b.GetPosition();
        t.angle = b.GetAngle();
        t.velocity = b.GetLinearVelocity();
        t.spin = b.GetAngularVelocity();
        t.awake = b.IsAwake();
    }

    void NoteJoints(b2World& world) {
        for (auto& [j, t] : joints_) t.seen = false;
        for (b2Joint* j : RawCopy::Reversed(world.GetJointList())) {
            auto it = joints_.find(j);
            // Box2D hands a freed joint's memory out again: a joint at the same address between
            // other bodies is another joint.
            if (it != joints_.end() && (it->second.a != j->GetBodyA() || it->second.b != j->GetBodyB())) {
                Drop(it->second);
                joints_.erase(it);
                it = joints_.end();
            }
            if (it == joints_.end()) {
                std::optional<JointDef> def = copy_->DefOf(*j);
                if (!def) continue;
                Joint t{slots_++, j->GetBodyA(), j->GetBodyB(), false, {}};
                t.state = StateOf(*j);
                // The joints there at the copy are made with it; later ones at their step.
                if (steps_.empty())
                    Slot(t.slot) = copy_->CreateJoint(*def);
                else
                    events_.push_back(Event::OfJoint(Event::Kind::MakeJoint, t.slot, *def));
                it = joints_.emplace(j, t).first;
            }
            Joint& t = it->second;
            t.seen = true;
            const JointState now = StateOf(*j);
            if (!(now == t.state)) {
                jointInputs_.push_back({t.slot, now});
                t.state = now;
            }
        }
        for (auto it = joints_.begin(); it != joints_.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            Drop(it->second);
            it = joints_.erase(it);
        }
    }

    void Drop(const Joint& t) { events_.push_back(Event::OfJoint(Event::Kind::DropJoint, t.slot)); }

    void Apply(const Event& e) {
        switch (e.kind) {
            case Event::Kind::Mass: e.body->SetMassData(&e.mass); break;
            case Event::Kind::Lock: e.body->SetFixedRotation(true); break;
            case Event::Kind::Unlock: e.body->SetFixedRotation(false); break;
            case Event::Kind::MakeFixture: {
                Made& m = made_[static_cast<std::size_t>(e.slot)];
                m.def.shape = m.shape.get();
                fixtureSlots_[static_cast<std::size_t>(m.slot)] = e.body->CreateFixture(&m.def);
                break;
            }
            case Event::Kind::DropFixture: {
                b2Fixture*& f = fixtureSlots_[static_cast<std::size_t>(e.slot)];
                if (f) f->GetBody()->DestroyFixture(f), f = nullptr;
                break;
            }
            case Event::Kind::Enable: e.body->SetEnabled(true); break;
            case Event::Kind::Disable: e.body->SetEnabled(false); break;
            case Event::Kind::MakeJoint: Slot(e.slot) = copy_->CreateJoint(e.def); break;
            case Event::Kind::DropJoint:
                if (b2Joint*& j = Slot(e.slot)) copy_->DestroyJoint(j), j = nullptr;
                break;
        }
    }

    void Apply(const JointInput& in) {
        b2Joint* j = Slot(in.slot);
        if (!j) return;
        const auto& v = in.state.v;
        switch (j->GetType()) {
            case e_wheelJoint: {
                auto* w = static_cast<b2WheelJoint*>(j);
                w->EnableMotor(in.state.motor), w->SetMotorSpeed(v[0]), w->SetMaxMotorTorque(v[1]);
                w->SetStiffness(v[2]), w->SetDamping(v[3]);
                break;
            }
            case e_revoluteJoint: {
                auto* r = static_cast<b2RevoluteJoint*>(j);
                r->EnableMotor(in.state.motor), r->SetMotorSpeed(v[0]), r->SetMaxMotorTorque(v[1]);
                break;
            }
            case e_distanceJoint: {
                // In the order that keeps Box2D from clamping the new lengths against the old.
                auto* d = static_cast<b2DistanceJoint*>(j);
                d->SetMaxLength(b2_maxFloat), d->SetMinLength(v[1]), d->SetMaxLength(v[2]), d->SetLength(v[0]);
                d->SetStiffness(v[3]), d->SetDamping(v[4]);
                break;
            }
            default: break;
        }
    }

    static void Apply(const BodyInput& in) {
        b2Body* b = in.body;
        switch (in.mode) {
            case Mode::Place: b->SetTransform(in.position, in.angle); [[fallthrough]];
            case Mode::Drive:
                b->SetLinearVelocity(in.velocity);
                b->SetAngularVelocity(in.spin);
                break;
            case Mode::Push:
                if (in.velocity != b2Vec2_zero) b->SetLinearVelocity(b->GetLinearVelocity() + in.velocity);
                if (in.spin != 0) b->SetAngularVelocity(b->GetAngularVelocity() + in.spin);
                break;
        }
        if (in.wake != Wake::Keep) b->SetAwake(in.wake == Wake::Wake);
        if (in.force != b2Vec2_zero) b->ApplyForceToCenter(in.force, true);
        if (in.torque != 0) b->ApplyTorque(in.torque, true);
    }

    b2Joint*& Slot(int slot) {
        if (static_cast<std::size_t>(slot) >= slotJoints_.size())
            slotJoints_.resize(static_cast<std::size_t>(slot) + 1);
        return slotJoints_[static_cast<std::size_t>(slot)];
    }

    engine::PhysicsWorld& world_;
    std::unique_ptr<RawCopy> copy_;
    std::unordered_map<b2Body*, Body> bodies_;
    std::unordered_map<b2Joint*, Joint> joints_;
    int slots_ = 0;
    std::vector<b2Joint*> slotJoints_;
    std::vector<b2Fixture*> fixtureSlots_;
    std::vector<Made> made_;
    std::vector<Fixture> now_;

    std::vector<StepRange> steps_;
    std::vector<Event> events_;
    std::vector<JointInput> jointInputs_;
    std::vector<BodyInput> bodyInputs_;
    std::vector<std::vector<Follow>> afterStep_;
    int next_ = 0;
};

}  // namespace bench
