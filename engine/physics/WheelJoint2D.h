#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

struct WheelJoint2DDef : Joint2DDef {
    // The axis the wheel slides along, degrees in this body's frame; 90 is straight up.
    float suspensionAngle = 90;
    // Spring frequency of the suspension in hertz; 0 for none.
    float frequency = 2;
    // Damping ratio of the suspension; 1 is critical.
    float dampingRatio = 0.7f;
    // The motor drives the wheel.
    bool useMotor = false;
    // The motor's target spin in degrees per second; negative turns the wheel clockwise.
    float motorSpeed = 0;
    // The most torque the motor gives, newton metres.
    float maxMotorTorque = 10000;
};

// A wheel (the connected body) on a suspension of this body: it slides along the suspension axis
// against a spring and turns freely, or by its motor. The motor speed is the wheel's spin relative
// to this body in degrees per second: negative turns it clockwise, forward for a bike facing +x.
class WheelJoint2D : public Joint2D {
public:
    WheelJoint2D() = default;
    explicit WheelJoint2D(const WheelJoint2DDef& def);
    void Configure(const WheelJoint2DDef& def);

    // The axis the wheel slides along, degrees in this body's frame; 90 is straight up.
    float suspensionAngle() const { return suspensionAngle_; }
    void SetSuspensionAngle(float degrees);
    float frequency() const { return frequency_; }
    float dampingRatio() const { return dampingRatio_; }
    // Spring frequency in hertz (0 for none) and damping ratio (1 critical).
    void SetSuspension(float frequencyHz, float dampingRatio);

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMaxMotorTorque(float newtonMetres);

    // Of the wheel relative to this body, as of the last step.
    float jointSpeed() const;        // degrees per second
    float jointTranslation() const;  // metres along the axis
    float motorTorque() const;       // newton metres

    const char* typeName() const override { return "WheelJoint2D"; }

protected:
    b2Joint* Create(b2World& world, const Ends& ends) override;
    void MassChanged() override;

private:
    void ApplySpring();

    float suspensionAngle_ = WheelJoint2DDef{}.suspensionAngle;
    float frequency_ = WheelJoint2DDef{}.frequency;
    float dampingRatio_ = WheelJoint2DDef{}.dampingRatio;
    bool useMotor_ = WheelJoint2DDef{}.useMotor;
    float motorSpeed_ = WheelJoint2DDef{}.motorSpeed;
    float maxMotorTorque_ = WheelJoint2DDef{}.maxMotorTorque;
};

}  // namespace engine
