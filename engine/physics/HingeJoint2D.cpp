/*
 * Pins two bodies together with a Box2D revolute joint. The members hold the settings in degrees
 * and outlast any one joint: each setter stores its value and passes it on if a joint exists,
 * while Create writes them all into a new one. Angles become radians only where they are handed to
 * Box2D.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {
namespace {
b2RevoluteJoint* Revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

HingeJoint2D::HingeJoint2D(const HingeJoint2DDef& def) { Configure(def); }

void HingeJoint2D::Configure(const HingeJoint2DDef& def) {
    Joint2D::Configure(def);
    SetUseLimits(def.useLimits);
    SetLimits(def.lowerAngle, def.upperAngle);
    SetUseMotor(def.useMotor);
    SetMotorSpeed(def.motorSpeed);
    SetMaxMotorTorque(def.maxMotorTorque);
}

void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    if (joint()) Revolute(joint())->EnableLimit(on);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    // Box2D needs lower <= upper, so the arguments are put in order: (30, -10) becomes -10 to 30.
    lower_ = std::min(lowerDegrees, upperDegrees);
    upper_ = std::max(lowerDegrees, upperDegrees);
    if (joint()) Revolute(joint())->SetLimits(lower_ * kDegToRad, upper_ * kDegToRad);
}

void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (joint()) Revolute(joint())->EnableMotor(on);
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    if (joint()) Revolute(joint())->SetMotorSpeed(degreesPerSecond * kDegToRad);
}

void HingeJoint2D::SetMaxMotorTorque(float newtonMetres) {
    maxMotorTorque_ = std::max(0.0f, newtonMetres);
    if (joint()) Revolute(joint())->SetMaxMotorTorque(maxMotorTorque_);
}

float HingeJoint2D::jointAngle() const { return joint() ? Revolute(joint())->GetJointAngle() * kRadToDeg : 0.0f; }
float HingeJoint2D::jointSpeed() const { return joint() ? Revolute(joint())->GetJointSpeed() * kRadToDeg : 0.0f; }

b2Joint* HingeJoint2D::Create(b2World& world, const Ends& ends) {
    // Box2D measures the joint's angle from the reference angle, which is taken the first time and
    // again only when the connected body changes. If the bodies stood 20 degrees apart then and 50
    // apart at a remake, the new joint reads 30, not 0, and the limits still fit.
    if (!hasReference_ || referenceFor_ != connectedBody()) {
        reference_ = ends.b->GetAngle() - ends.a->GetAngle();
        referenceFor_ = connectedBody();
        hasReference_ = true;
    }
    b2RevoluteJointDef def;
    def.bodyA = ends.a;
    def.bodyB = ends.b;
    def.localAnchorA = {ends.localA.x, ends.localA.y};
    def.localAnchorB = {ends.localB.x, ends.localB.y};
    def.referenceAngle = reference_;
    def.collideConnected = ends.collide;
    def.enableLimit = useLimits_;
    def.lowerAngle = lower_ * kDegToRad;
    def.upperAngle = upper_ * kDegToRad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDegToRad;
    def.maxMotorTorque = maxMotorTorque_;
    return world.CreateJoint(&def);
}

}  // namespace engine
