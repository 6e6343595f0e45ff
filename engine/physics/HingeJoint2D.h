#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

struct HingeJoint2DDef : Joint2DDef {
    // The turn is kept between the two limits.
    bool useLimits = false;
    // Least turn of the connected body relative to this one since the joint was first made, degrees.
    float lowerAngle = 0;
    // Greatest such turn, degrees.
    float upperAngle = 0;
    // The motor drives the turn.
    bool useMotor = false;
    // The motor's target speed in degrees per second, counter-clockwise positive.
    float motorSpeed = 0;
    // The most torque the motor gives, newton metres.
    float maxMotorTorque = 10000;
};

// A pin: the two bodies share the anchor point and turn about it, within limits if used. Angles
// are the connected body's turn relative to this one since the joint was first made, in degrees;
// the motor speed is in degrees per second, counter-clockwise positive.
class HingeJoint2D : public Joint2D {
public:
    HingeJoint2D() = default;
    explicit HingeJoint2D(const HingeJoint2DDef& def);
    void Configure(const HingeJoint2DDef& def);

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    float lowerAngle() const { return lower_; }
    float upperAngle() const { return upper_; }
    void SetLimits(float lowerDegrees, float upperDegrees);

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMaxMotorTorque(float newtonMetres);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

    const char* typeName() const override { return "HingeJoint2D"; }

protected:
    b2Joint* Create(b2World& world, const Ends& ends) override;

private:
    bool useLimits_ = HingeJoint2DDef{}.useLimits;
    float lower_ = HingeJoint2DDef{}.lowerAngle, upper_ = HingeJoint2DDef{}.upperAngle;
    bool useMotor_ = HingeJoint2DDef{}.useMotor;
    float motorSpeed_ = HingeJoint2DDef{}.motorSpeed;
    float maxMotorTorque_ = HingeJoint2DDef{}.maxMotorTorque;
    // Kept across remakes so that limits keep meaning the same pose.
    bool hasReference_ = false;
    float reference_ = 0;
    const Rigidbody2D* referenceFor_ = nullptr;
};

}  // namespace engine
