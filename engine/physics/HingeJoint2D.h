#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// A pin: the two bodies share the anchor point and turn about it, within limits if used. Angles
// are the connected body's turn relative to this one since the joint was first made, in degrees;
// the motor speed is in degrees per second, counter-clockwise positive.
class HingeJoint2D : public Joint2D {
public:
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
    bool useLimits_ = false;
    float lower_ = 0, upper_ = 0;
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    // Kept across remakes so that limits keep meaning the same pose.
    bool hasReference_ = false;
    float reference_ = 0;
    const Rigidbody2D* referenceFor_ = nullptr;
};

}  // namespace engine
