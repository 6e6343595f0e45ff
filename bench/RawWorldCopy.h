#pragma once

#include <box2d/box2d.h>

#include <map>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench {

inline constexpr float kStep = 0.02f;
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;

// Box2D's own world copied body by body, fixture by fixture and joint by joint, with the same
// collision filter; stepped alone it is what the adapter and the game code cost on top of.
class RawCopy : public b2ContactFilter {
public:
    explicit RawCopy(b2World& source) : world_(source.GetGravity()), source_(engine::PhysicsWorld::FindCurrent()) {
        world_.SetContactFilter(this);
        for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) CopyBody(*b);
        for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) CopyJoint(*j);
    }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const engine::Collider2D* ca = engine::ColliderOf(a);
        const engine::Collider2D* cb = engine::ColliderOf(b);
        return ca && cb && source_->ShouldCollide(*ca, *cb);
    }
    void Step() { world_.Step(kStep, kVelocityIterations, kPositionIterations); }

private:
    void CopyBody(b2Body& from) {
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
        for (b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            fd.userData.pointer = f->GetUserData().pointer;
            to->CreateFixture(&fd);
        }
        b2MassData mass;
        from.GetMassData(&mass);
        to->SetMassData(&mass);
        bodies_[&from] = to;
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

    void CopyJoint(b2Joint& from) {
        b2Body* a = bodies_.at(from.GetBodyA());
        b2Body* b = bodies_.at(from.GetBodyB());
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
                world_.CreateJoint(&d);
                break;
            }
            case e_revoluteJoint: {
                auto& j = static_cast<b2RevoluteJoint&>(from);
                auto d = Linked<b2RevoluteJointDef>(j, a, b);
                CopyMotor(j, d);
                d.referenceAngle = j.GetReferenceAngle();
                d.lowerAngle = j.GetLowerLimit();
                d.upperAngle = j.GetUpperLimit();
                world_.CreateJoint(&d);
                break;
            }
            case e_distanceJoint: {
                auto& j = static_cast<b2DistanceJoint&>(from);
                auto d = Linked<b2DistanceJointDef>(j, a, b);
                d.length = j.GetLength();
                d.minLength = j.GetMinLength();
                d.maxLength = j.GetMaxLength();
                d.stiffness = j.GetStiffness();
                d.damping = j.GetDamping();
                world_.CreateJoint(&d);
                break;
            }
            default: break;  // the rider unit uses no other kind
        }
    }

    b2World world_;
    engine::PhysicsWorld* source_;
    std::map<b2Body*, b2Body*> bodies_;
};

}  // namespace bench
