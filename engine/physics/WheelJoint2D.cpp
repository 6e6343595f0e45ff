/*
 * Keeps a wheel joint's suspension and motor settings and passes them to Box2D. The fields hold
 * the settings whether or not a joint exists: setters write the field first and then deal with the
 * live joint, while Create reads them all when one is made. Angles and speeds stay in degrees here
 * and become radians at the Box2D calls. The readings return 0 while there is no joint.
 */
#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
b2WheelJoint* Wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

WheelJoint2D::WheelJoint2D(const WheelJoint2DDef& def) { Configure(def); }

void WheelJoint2D::Configure(const WheelJoint2DDef& def) {
    Joint2D::Configure(def);
    SetSuspensionAngle(def.suspensionAngle);
    SetSuspension(def.frequency, def.dampingRatio);
    SetUseMotor(def.useMotor);
    SetMotorSpeed(def.motorSpeed);
    SetMaxMotorTorque(def.maxMotorTorque);
}

void WheelJoint2D::SetSuspensionAngle(float degrees) {
    if (degrees == suspensionAngle_) return;
    suspensionAngle_ = degrees;
    // Box2D fixes the axis when the joint is created, so a new angle can't be written into the
    // live one.
    MarkDirty();
}

void WheelJoint2D::SetSuspension(float frequencyHz, float dampingRatio) {
    frequency_ = std::max(0.0f, frequencyHz);
    dampingRatio_ = std::max(0.0f, dampingRatio);
    ApplySpring();
}

void WheelJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (joint()) Wheel(joint())->EnableMotor(on);
}

void WheelJoint2D::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    if (joint()) Wheel(joint())->SetMotorSpeed(degreesPerSecond * kDegToRad);
}

void WheelJoint2D::SetMaxMotorTorque(float newtonMetres) {
    maxMotorTorque_ = std::max(0.0f, newtonMetres);
    if (joint()) Wheel(joint())->SetMaxMotorTorque(maxMotorTorque_);
}

float WheelJoint2D::jointSpeed() const { return joint() ? Wheel(joint())->GetJointAngularSpeed() * kRadToDeg : 0.0f; }
float WheelJoint2D::jointTranslation() const { return joint() ? Wheel(joint())->GetJointTranslation() : 0.0f; }
// Box2D keeps the motor's impulse over a step; multiplying by the step rate turns it into torque.
float WheelJoint2D::motorTorque() const { return joint() ? Wheel(joint())->GetMotorTorque(StepRate()) : 0.0f; }

b2Joint* WheelJoint2D::Create(b2World& world, const Ends& ends) {
    b2WheelJointDef def;
    def.bodyA = ends.a;
    def.bodyB = ends.b;
    def.localAnchorA = {ends.localA.x, ends.localA.y};
    def.localAnchorB = {ends.localB.x, ends.localB.y};
    const float axis = suspensionAngle_ * kDegToRad;
    // A unit vector in body A's frame: 90 degrees gives about (0, 1).
    def.localAxisA = {std::cos(axis), std::sin(axis)};
    def.collideConnected = ends.collide;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDegToRad;
    def.maxMotorTorque = maxMotorTorque_;
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, ends.a, ends.b);
    return world.CreateJoint(&def);
}

void WheelJoint2D::MassChanged() { ApplySpring(); }

void WheelJoint2D::ApplySpring() {
    b2Joint* j = joint();
    if (!j) return;
    // At frequency 0 both come out zero, which leaves the wheel no spring along the axis.
    float stiffness = 0, damping = 0;
    // Box2D 2.4 takes stiffness and damping; the frequency keeps its feel as the masses change.
    b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    Wheel(j)->SetStiffness(stiffness);
    Wheel(j)->SetDamping(damping);
}

}  // namespace engine
