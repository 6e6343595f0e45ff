#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "game/vehicle/InputASR.h"
#include "game/vehicle/Vector2AverageQueue.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class WheelJoint2D;
}  // namespace engine

namespace game {

struct BikeConfig;
class BikeWheelParticles;
class GroundTouchTrigger;

// The controller of one motorbike (the player's or an opponent's): turns the four riding inputs
// into back-wheel motor, braking, frame torque and in-air rotation on the frame and wheel bodies,
// and keeps the flight and ground timers, the landing, the nitro boost and the particles. The
// flips are counted by the StuntCounter beside it, the nitro button is the NitroOffer's.
// The bike faces +x; angles are degrees counter-clockwise, angular speeds deg/s, and a negative
// wheel speed turns the wheel forward. It lives on the frame body's object ("Bike"). Its logic reads
// the bodies' poses, never the transforms, which hold the smoothed pose when the unit interpolates.
class Bike : public engine::Component {
public:
    static constexpr int AVERAGE_QUEUE_MAX = 300;
    static constexpr float AVERAGE_DELTA_TIME = 0.02f;  // s between samples of the averaging queues

    // Tuning of the control logic that the game does not keep in BikeConfig.
    static constexpr float kInAirTorqueFactor = 0.8f;          // share of the torque in the air
    static constexpr float kRotationInAirAttack = 0.3f;        // s
    static constexpr float kRotationInAirRelease = 0.3f;       // s
    static constexpr float kExhaustFadeSeconds = 1;            // s
    static constexpr float kStandstillSpeed = 0.1f;            // units/s
    static constexpr float kMaxSpeedForDownForce = 40;         // units/s
    static constexpr float kSteepSlope = 30;                   // deg, above it the slope torque applies
    static constexpr float kRollOverRayLength = 3;             // m
    static constexpr float kRollOverAngle = 30;                // deg between the bike and the ground below
    static constexpr float kRollOverHardAngle = 100;           // deg
    static constexpr float kRollOverTorque = -5000;            // N·m
    static constexpr float kRollOverPushForce = 1000;          // N
    static constexpr float kBrakePushStage = 0.15f;            // brake smoother value
    static constexpr float kBrakeBackLockStage = 0.3f;         // brake smoother value
    static constexpr float kBrakePushMinSpeed = 3;             // units/s
    static constexpr float kRollBackMaxSpeed = 5;              // units/s
    static constexpr float kRollBackDelay = 0.1f;              // s
    static constexpr float kCreepSpeed = 0.7f;                 // units/s
    static constexpr float kRollBackDetectSpeed = 0.1f;        // units/s
    static constexpr float kRollBackFlightLimit = 0.1f;        // s
    static constexpr float kRollBackRememberSpeed = 0.2f;      // units/s
    static constexpr float kSuspensionMaxedDistance = 0.33f;   // m of front compression for the collider swap
    static constexpr float kWheelParticlesMinSpeed = 2;        // units/s
    static constexpr float kNitroMotorSpeedIncrement = 90000;  // deg/s per step
    static constexpr float kNitroMaxMotorSpeed = 900000;       // deg/s
    static constexpr float kNitroSeconds = 3;
    static constexpr float kNitroEffectDelay = 0.1f;  // s
    static constexpr long long kNitroVibrationMs = 300;

    Bike();
    ~Bike() override;

    // Scene parts, set when the bike is built.
    engine::Handle<engine::GameObject> BikeBack;
    engine::Handle<engine::GameObject> FrontWheel;
    engine::Handle<engine::GameObject> BackWheel;
    engine::Handle<engine::GameObject> CenterOfMass;
    engine::Handle<engine::GameObject> CenterOfMassInAir;
    engine::Handle<engine::Rigidbody2D> BikeBody;
    engine::Handle<engine::Rigidbody2D> FrontWheelBody;
    engine::Handle<engine::Rigidbody2D> BackWheelBody;
    engine::Handle<engine::WheelJoint2D> BackWheelJoint;
    std::vector<engine::Handle<engine::Collider2D>> BikeBodyDefaultColliders;
    std::vector<engine::Handle<engine::Collider2D>> BikeBodySuspensionMaxedColliders;
    engine::Handle<GroundTouchTrigger> FrontWheelGroundTouchTrigger;
    engine::Handle<GroundTouchTrigger> BackWheelGroundTouchTrigger;
    engine::Handle<GroundTouchTrigger> BackWheelOuterGroundTouchTrigger;
    engine::LayerMask GroundLayers = 0;  // for the roll-over ray
    engine::Handle<BikeWheelParticles> FrontWheelParticles;
    engine::Handle<BikeWheelParticles> BackWheelParticles;
    engine::Handle<engine::ParticleSystem> ExhaustParticleSystem;
    engine::Handle<engine::ParticleSystem> SpeedUpParticles;
    engine::Handle<engine::GameObject> flame;
    // Shown with the flame while a boost runs: for the player's bike, the camera's wind, which the
    // level start hands over.
    engine::Handle<engine::GameObject> wind;
    std::shared_ptr<const BikeConfig> Config;

    // Switches.
    bool isEnemy = false;
    bool SuspensionImpactHelp = true;
    bool RollOverProtection = true;
    bool AutoBrakeAtLowSpeed = true;
    int numOfEntriesMax = 10;

    // Inputs. The rider unit writes them through the setters below; an opponent's driver also
    // sets isSpeedingUp, isBraking, lastInputTime and clears a CW rotation directly.
    bool isSpeedingUp = false;
    bool isBraking = false;
    bool isRotatingCW = false;
    bool isRotatingCCW = false;
    int rotationDirection = 0;  // -1 CW, +1 CCW
    double lastInputTime = 0;   // real time of the last input switched on
    InputASR rotationInAirASR;

    // Back-wheel motor target (deg/s, >= 0); the engine sound follows it.
    float motorSpeed = 0;
    float nextMotorSpeedIncrement = 0;
    float nextNormalizedInputTorque = 0;

    bool IsSpeedingUp() const { return isSpeedingUp; }
    void IsSpeedingUp(bool value);
    bool IsBraking() const { return isBraking; }
    void IsBraking(bool value);
    bool IsRotatingCW() const { return isRotatingCW; }
    void IsRotatingCW(bool value);
    bool IsRotatingCCW() const { return isRotatingCCW; }
    void IsRotatingCCW(bool value);
    void StopAllInput();
    bool ReactsToInput() const { return !paused; }

    void SetPaused(bool value);
    bool IsWaitingToRace() const { return paused; }
    void ClearAverageMemories();

    // Nitro: three seconds of full motor torque up to the usual speed cap.
    void NitrogenSpeedUp();
    void StopNitrogenSpeedUp();
    void ShowSpeedUpEffect();
    bool IsNitroActive() const { return speedUpIng; }

    // Called on the first physics step after the bike lands, before that step drives it, so that
    // a boost started here drives it already.
    std::function<void()> onLanded;

    // Landing sound volume after a flight of that many seconds; 0 plays nothing.
    static float LandingSoundVolume(float flightSeconds);
    // The volume chosen at the last landing of the player's bike (0 when none was played).
    float LastLandingSoundVolume() const { return lastLandingSoundVolume; }

    float GetDistanceTo(engine::Vec2 point) const;
    engine::Vec2 GetDistanceVectorTo(engine::Vec2 point) const;

    bool IsTouchingGround() const;
    bool IsFrontTouchingGround() const;
    bool IsBackTouchingGround() const;
    float Velocity() const;
    engine::Vec2 VelocityVector() const;
    engine::Vec2 VelocityVectorLocal() const;
    engine::Vec2 ForwardVector() const;
    engine::Vec2 UpwardVector() const;
    float SlopeInDegrees() const;
    float SlopeInDegreesAbsolute() const { return SlopeInDegrees(); }
    float BikeRotationAngle() const { return bikeRotationAngle; }
    float BikePitchAngle() const { return bikePitchAngle; }
    float BikePitchAngleAbs() const { return bikePitchAngleAbs; }
    int RotationQuadrant() const { return bikeRotationQuadrant; }
    bool IsUpsideDown() const { return bikeRotationQuadrant == 2 || bikeRotationQuadrant == 3; }
    float FlightDuration() const { return flightDuration; }
    float LastFlightDuration() const { return lastFlightDuration; }
    float GroundDuration() const { return groundDuration; }
    float StandstillTime() const { return standstillTime; }
    double LastInputActionTimeDelta() const;
    double LastRollBackTimeDelta() const;
    engine::Vec2 GetVelocityVectorAverage(float seconds);
    engine::Vec2 GetForwardVectorAverage(float seconds);
    const std::optional<InputASR>& BrakeForceASR() const { return brakeForceASR; }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void UpdateRotationInformation();
    void UpdateSpeed();
    void UpdateRotation();
    void UpdateBraking();
    void UpdateSuspension();
    void UpdateParticles(float motorSpeedIncrement);
    void LandingCheck();
    void SetWheelLocks(bool back, bool front);
    void LockBackWheel();
    void SetFrameCentreOfMass(engine::Vec2 target);
    engine::Vec2 GetQueueAverage(Vector2AverageQueue& queue, engine::Vec2 current, float seconds);

    std::optional<InputASR> brakeForceASR;
    InputASR exhaustSpeedUpASR;

    float bikeRotationAngle = 0;
    float bikePitchAngle = 0;
    float bikePitchAngleAbs = 0;
    int bikeRotationQuadrant = 1;
    int bikeRotationHalf = 1;

    float configMaxMotorSpeed = 0;
    float configMaxMotorTorque = 0;
    float configMaxMotorTorqueOnSlopes = 0;
    float configMotorSpeedIncrement = 0;
    float configMaxVelocity = 0;
    float configTorqueForce = 0;

    engine::Vec2 centerOfMassPos;
    engine::Vec2 centerOfMassInAirPos;

    float flightDuration = 0;
    float lastFlightDuration = 0;
    float frontWheelFlightDuration = 0;
    float backWheelFlightDuration = 0;
    float groundDuration = 0;
    float lastGroundDuration = 0;
    double lastGroundTime = 0;
    float standstillTime = 0;

    bool lookingDirectionIsOppositeToVelocity = false;
    engine::Vec2 tmpLastVelocityVectorLocal;
    double lastRollBackTime = 0;

    Vector2AverageQueue velocities{1};
    Vector2AverageQueue forwardVectors{1};
    float tmpAverageDeltaCountdown = 0;

    engine::Vec3 frontWheelDefaultPos;
    engine::Vec3 backWheelDefaultPos;
    engine::Vec3 frontWheelVectorToDefault;

    bool paused = false;
    bool isTouchGroundExtra = false;
    bool startJudgeCanSpeedUp = false;
    bool speedUpIng = false;

    float lastLandingSoundVolume = 0;

    // The frame's axes and the body rotation (deg) they were taken at. Bits are compared so that -0
    // and +0, whose sines differ in sign, are two rotations; the NaN start matches none that physics gives.
    struct FrameAxes {
        float rotation = std::numeric_limits<float>::quiet_NaN();
        engine::Vec2 forward, upward;
        bool Holds(float z) const { return std::bit_cast<std::uint32_t>(z) == std::bit_cast<std::uint32_t>(rotation); }
    };
    const FrameAxes& Axes() const;
    mutable FrameAxes axes;
};

}  // namespace game
