#include "game/vehicle/BikeConfig.h"

namespace game {

BikeConfig::BikeConfig()
    : BikeGravityScale(1),
      BikeAngularDrag(30),
      BikeAngularDragInAir(60),
      BikeBodyMass(90),
      BikeWheelMass(5),
      BikeMaxMotorSpeed(20200),
      BikeMaxMotorTorque(580),
      BikeMaxMotorTorqueOnSlopes(590),
      BikeMotorSpeedIncrement(200),
      BrakeForceAttackDuration(0.5f),
      BrakeForce(1500),
      BikeMaxVelocity(35),
      BikeTorqueForce(1200),
      BikeMoveRotation(50),
      BikeBackWheelDownForceOnSlopes(2000) {}

}  // namespace game
