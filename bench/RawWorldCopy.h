#pragma once

#include <box2d/box2d.h>

#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench {

inline constexpr float kStep = 0.02f;
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;

// A joint of the game as Box2D defines it, its bodies already those of the copy.
using JointDef = std::variant<b2WheelJointDef, b2RevoluteJointDef, b2DistanceJointDef>;

// Box2D's own world copied body by body, fixture by fixture and joint by joint, with the same
// collision filter. Stepped alone its riders coast; GameInputReplay drives it as the game does.
class RawCopy : public b2ContactFilter {
public:
    enum class Joints { Copy, Leave };
    explicit RawCopy(b2World& source, Joints joints = Joints::Copy)
        : world_(source.GetGravity()), source_(engine::PhysicsWorld::FindCurrent()) {
        world_.SetContactFilter(this);
        // Box2D puts a new body, fixture or joint at the head of its list: made from the tail, the
        // copy's lists run in the source's order, and so do its islands and solver passes.
        for (b2Body* b : Reversed(source.GetBodyList())) CopyBody(*b);
        if (joints == Joints::Copy)
            for (b2Joint* j : Reversed(source.GetJointList()))
                if (auto def = DefOf(*j)) CreateJoint(*def);
    }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const engine::Collider2D* ca = engine::ColliderOf(a);
        const engine::Collider2D* cb = engine::ColliderOf(b);
        return ca && cb && source_->ShouldCollide(*ca, *cb);
    }
    void Step() { world_.Step(kStep, kVelocityIterations, kPositionIterations); }

    // The copy of a body of the source, or nullptr for one made after the copy.
    b2Body* CopyOf(b2Body* source) const {
        auto it = bodies_.find(source);
        return it == bodies_.end() ? nullptr : it->second;
    }

    // A Box2D list (bodies, fixtures, joints) from its tail.
    template <typename T>
    static std::vector<T*> Reversed(T* head) {
        std::vector<T*> items;
        for (T* t = head; t; t = t->GetNext()) items.push_back(t);
        return {items.rbegin(), items.rend()};
    }

    static b2FixtureDef DefOf(b2Fixture& f) {
        b2FixtureDef fd;
        fd.shape = f.GetShape();
        fd.density = f.GetDensity();
        fd.friction = f.GetFriction();
        fd.restitution = f.GetRestitution();
        fd.isSensor = f.IsSensor();
        fd.filter = f.GetFilterData();
        fd.userData.pointer = f.GetUserData().pointer;
        return fd;
    }
    // The copy of a fixture the source had when its body was copied, or nullptr. Only for a body
    // just copied: the source's fixtures come and go.
    b2Fixture* CopyOf(b2Fixture* source) const {
        auto it = fixtures_.find(source);
        return it == fixtures_.end() ? nullptr : it->second;
    }

    // A source body gone: its address may come back as another body.
    void Forget(b2Body* source) { bodies_.erase(source); }

    b2Body* CopyBody(b2Body& from) {
        b2BodyDef def;
        def.type = from.GetType();
        def.position = from.GetPosition();
        def.angle = from.GetAngle();
        def.linearVelocity = from.GetLinearVelocity();
        def.angularVelocity = from.GetAngularVelocity();
        def.linearDamping = from.GetLinearDamping();
        def.angularDamping = from.GetAngularDamping();
        def.allowSleep = from.IsSleepingAllowed();
        def.awake = from.IsAwake();
        def.fixedRotation = from.IsFixedRotation();
        def.enabled = from.IsEnabled();
        def.gravityScale = from.GetGravityScale();
        b2Body* to = world_.CreateBody(&def);
        for (b2Fixture* f : Reversed(from.GetFixtureList())) {
            const b2FixtureDef fd = DefOf(*f);
            fixtures_[f] = to->CreateFixture(&fd);
        }
        b2MassData mass;
        from.GetMassData(&mass);
        to->SetMassData(&mass);
        bodies_[&from] = to;
        return to;
    }

    // What every joint kind holds: its bodies (the copies), its anchors, and whether they meet.
    template <typename Def, typename Joint>
    static Def Linked(const Joint& j, b2Body* a, b2Body* b) {
        Def d;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = j.GetLocalAnchorA();
        d.localAnchorB = j.GetLocalAnchorB();
        d.collideConnected = j.GetCollideConnected();
        return d;
    }

    // The motor and the limit switch of a wheel or a hinge.
    template <typename Def, typename Joint>
    static void CopyMotor(const Joint& j, Def& d) {
        d.enableMotor = j.IsMotorEnabled();
        d.motorSpeed = j.GetMotorSpeed();
        d.maxMotorTorque = j.GetMaxMotorTorque();
        d.enableLimit = j.IsLimitEnabled();
    }

    // The definition of a source joint between copied bodies; none for a kind the rider unit
    // does not use or a body not copied.
    std::optional<JointDef> DefOf(b2Joint& from) const {
        b2Body* a = CopyOf(from.GetBodyA());
        b2Body* b = CopyOf(from.GetBodyB());
        if (!a || !b) return std::nullopt;
        switch (from.GetType()) {
            case e_wheelJoint: {
                auto& j = static_cast<b2WheelJoint&>(from);
                auto d = Linked<b2WheelJointDef>(j, a, b);
                CopyMotor(j, d);
                d.localAxisA = j.GetLocalAxisA();
                d.lowerTranslation = j.GetLowerLimit();
                d.upperTranslation = j.GetUpperLimit();
                d.stiffness = j.GetStiffness();
                d.damping = j.GetDamping();
                return d;
            }
            case e_revoluteJoint: {
                auto& j = static_cast<b2RevoluteJoint&>(from);
                auto d = Linked<b2RevoluteJointDef>(j, a, b);
                CopyMotor(j, d);
                d.referenceAngle = j.GetReferenceAngle();
                d.lowerAngle = j.GetLowerLimit();
                d.upperAngle = j.GetUpperLimit();
                return d;
            }
            case e_distanceJoint: {
                auto& j = static_cast<b2DistanceJoint&>(from);
                auto d = Linked<b2DistanceJointDef>(j, a, b);
                d.length = j.GetLength();
                d.minLength = j.GetMinLength();
                d.maxLength = j.GetMaxLength();
                d.stiffness = j.GetStiffness();
                d.damping = j.GetDamping();
                return d;
            }
            default: return std::nullopt;  // the rider unit uses no other kind
        }
    }

    b2Joint* CreateJoint(const JointDef& def) {
        return std::visit([this](const auto& d) { return world_.CreateJoint(&d); }, def);
    }
    void DestroyJoint(b2Joint* joint) { world_.DestroyJoint(joint); }

private:
    b2World world_;
    engine::PhysicsWorld* source_;
    std::map<b2Body*, b2Body*> bodies_;
    std::map<b2Fixture*, b2Fixture*> fixtures_;
};

}  // namespace bench
