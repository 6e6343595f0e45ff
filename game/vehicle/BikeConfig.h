#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace game {

// The bike's tuning; every default is the one the game ships with. The eighteen bikes ride alike,
// so one record serves them all; it is read at start from the data folder's bikes.json (described
// in data/README.md). A bike copies the values it changes at run time (the nitro boost).
struct BikeConfig {
    // Gravity scale of the frame and both wheels.
    float BikeGravityScale = 1;
    // Frame angular drag (1/s) on the ground, or in the air while a rotation input is given.
    float BikeAngularDrag = 30;
    // Frame angular drag (1/s) in the air without rotation input.
    float BikeAngularDragInAir = 60;
    // Mass of the frame body (kg).
    float BikeBodyMass = 90;
    // Mass of each wheel body (kg).
    float BikeWheelMass = 5;
    // Upper bound of the back wheel's motor speed (deg/s).
    float BikeMaxMotorSpeed = 20200;
    // Motor torque limit of the back wheel (N·m).
    float BikeMaxMotorTorque = 580;
    // Motor torque limit (N·m) on slopes steeper than 30 degrees.
    float BikeMaxMotorTorqueOnSlopes = 590;
    // Motor-speed change per physics step while accelerating (deg/s per step).
    float BikeMotorSpeedIncrement = 200;
    // Seconds for the brake smoothing to go from 0 to 1.
    float BrakeForceAttackDuration = 0.5f;
    // Backward force (N) in the first stage of braking.
    float BrakeForce = 1500;
    // Speed (m/s) above which the motor stops driving.
    float BikeMaxVelocity = 35;
    // Frame torque (N·m) per unit of rotation input.
    float BikeTorqueForce = 1200;
    // Direct rotation rate (deg/s) added in the air while rotating; 0 disables it.
    float BikeMoveRotation = 50;
    // Down force (N) on the back wheel while driving and rotating on the ground.
    float BikeBackWheelDownForceOnSlopes = 2000;

    bool operator==(const BikeConfig&) const = default;
};

inline constexpr int kBikeConfigFormat = 1;

// The tuning in a bikes.json text; `path` only names the file in errors. Throws std::runtime_error
// "<path>: at <place>: <reason>", the place being the key's JSON pointer ("/BrakeForce") or the
// line and column of a syntax error.
BikeConfig ReadBikeConfig(std::string_view text, const std::string& path);

// The tuning for this run: the file's, or the built-in one (and an error in the log saying why)
// when the file is missing or wrong.
std::shared_ptr<const BikeConfig> LoadBikeConfig(const std::filesystem::path& file);

}  // namespace game
