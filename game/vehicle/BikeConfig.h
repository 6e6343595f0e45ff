#pragma once

namespace game {

// Tuning shared by the bikes of one kind. Every default is the one the game ships with; a bike
// copies the values it changes at run time (the nitro boost) when it is created.
class BikeConfig {
public:
    BikeConfig();

    // Gravity scale of the frame and both wheels.
    float BikeGravityScale;
    // Frame angular drag (1/s) on the ground, or in the air while a rotation input is given.
    float BikeAngularDrag;
    // Frame angular drag (1/s) in the air without rotation input.
    float BikeAngularDragInAir;
    // Mass of the frame body (kg).
    float BikeBodyMass;
    // Mass of each wheel body (kg).
    float BikeWheelMass;
    // Upper bound of the back wheel's motor speed (deg/s).
    float BikeMaxMotorSpeed;
    // Motor torque limit of the back wheel (N·m).
    float BikeMaxMotorTorque;
    // Motor torque limit (N·m) on slopes steeper than 30 degrees.
    float BikeMaxMotorTorqueOnSlopes;
    // Motor-speed change per physics step while accelerating (deg/s per step).
    float BikeMotorSpeedIncrement;
    // Seconds for the brake smoothing to go from 0 to 1.
    float BrakeForceAttackDuration;
    // Backward force (N) in the first stage of braking.
    float BrakeForce;
    // Speed (units/s) above which the motor stops driving.
    float BikeMaxVelocity;
    // Frame torque (N·m) per unit of rotation input.
    float BikeTorqueForce;
    // Direct rotation rate (deg/s) added in the air while rotating; 0 disables it.
    float BikeMoveRotation;
    // Down force (N) on the back wheel while driving and rotating on the ground.
    float BikeBackWheelDownForceOnSlopes;
};

}  // namespace game
