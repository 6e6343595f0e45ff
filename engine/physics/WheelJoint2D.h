#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// A wheel (the connected body) on a suspension of this body: it slides along the suspension axis
// against a spring and turns freely, or by its motor. The motor speed is the wheel's spin relative
// to this body in degrees per second: negative turns it clockwise, forward for a bike facing +x.
class WheelJoint2D : public Joint2D {
public:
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

    float suspensionAngle_ = 90;
    float frequency_ = 2;
    float dampingRatio_ = 0.7f;
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
};

}  // namespace engine
