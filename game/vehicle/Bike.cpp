/*
 * Drives a bike from held inputs. The input setters store flags, Update turns them into smoothed
 * torque and brake values and keeps the flight and ground timers, and FixedUpdate applies the
 * results to the bodies and the back wheel's motor. Within a physics step the rotation state comes
 * first, then speed, turning, braking and suspension, because later stages read or override
 * earlier ones. Nitro shares the motor increment and maximum motor speed with the ordinary
 * throttle, and speedUpIng decides which of them sets the increment.
 */
#include "game/vehicle/Bike.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/audio/MusicManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/BikeConfig.h"
#include "game/vehicle/BikeWheelParticles.h"
#include "game/vehicle/GroundTouchTrigger.h"

namespace game {

using engine::Log;
using engine::Time;
using engine::Vec2;
using engine::Vec3;
using G = GlobalValuesManager;

namespace {

// Exhaust alpha while throttling: from (166 + 60) / 256 down to 60 / 256 as the smoother rises.
constexpr float kExhaustAlphaRange = 166;
constexpr float kExhaustAlphaFloor = 60;
constexpr float kExhaustAlphaScale = 256;

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// -180..180 from a 0..360 angle.
float ToSigned(float z) { return z < 180 ? z : z - 360; }

// Unit vector counterclockwise from +x: 0 degrees gives (1, 0), 90 gives (0, 1).
Vec2 Direction(float degrees) {
    const float a = degrees * engine::kDegToRad;
    return {std::cos(a), std::sin(a)};
}

}  // namespace

Bike::Bike()
    : rotationInAirASR(0, 1, kRotationInAirAttack, kRotationInAirRelease, false),
      exhaustSpeedUpASR(0, 1, kExhaustFadeSeconds, 0, false) {}

Bike::~Bike() = default;

// ---- inputs ----

void Bike::IsSpeedingUp(bool value) {
    // Noted before the no-change return, so a held button keeps refreshing the time that
    // UpdateBraking compares with the last roll-back.
    if (value) lastInputTime = Time::RealtimeSinceStartup();
    if (value == isSpeedingUp) return;
    isSpeedingUp = value;
    // Throttle and brake exclude each other, and the latest press wins.
    if (value) isBraking = false;
}

void Bike::IsBraking(bool value) {
    if (value) lastInputTime = Time::RealtimeSinceStartup();
    if (value == isBraking) return;
    isBraking = value;
    if (value) isSpeedingUp = false;
}

void Bike::IsRotatingCW(bool value) {
    if (value) lastInputTime = Time::RealtimeSinceStartup();
    if (value == isRotatingCW) return;
    isRotatingCW = value;
    if (value) {
        // Clearing the other flag also disarms its release: if counterclockwise was held, its
        // later release finds the flag already false and returns early, so it cannot zero the new
        // direction.
        isRotatingCCW = false;
        rotationDirection = -1;
        rotationInAirASR.Reset();
        rotationInAirASR.On = true;
    } else {
        rotationDirection = 0;
        rotationInAirASR.On = false;
    }
}

void Bike::IsRotatingCCW(bool value) {
    if (value) lastInputTime = Time::RealtimeSinceStartup();
    if (value == isRotatingCCW) return;
    isRotatingCCW = value;
    if (value) {
        isRotatingCW = false;
        rotationDirection = 1;
        // Each press starts the air rotation ramp again from its beginning instead of carrying on
        // from the previous press.
        rotationInAirASR.Reset();
        rotationInAirASR.On = true;
    } else {
        rotationDirection = 0;
        rotationInAirASR.On = false;
    }
}

void Bike::StopAllInput() {
    isSpeedingUp = false;
    isBraking = false;
    isRotatingCW = false;
    isRotatingCCW = false;
}

// ---- creation ----

void Bike::Awake() {
    // The update methods use the bodies, the joint and the ground triggers without null checks, so
    // a bike lacking one must not run. Optional parts such as BikeBack, flame and wind are tested
    // where they are used.
    if (!Config || !BikeBody || !FrontWheelBody || !BackWheelBody || !BackWheelJoint || !FrontWheel || !BackWheel ||
        !CenterOfMass || !CenterOfMassInAir || !FrontWheelGroundTouchTrigger || !BackWheelGroundTouchTrigger ||
        !BackWheelOuterGroundTouchTrigger) {
        Log::Error(Log::Cat("Bike on '", gameObject().name(), "' is missing its parts; it stays off"));
        SetEnabled(false);
        return;
    }
    const BikeConfig& c = *Config;
    BikeBody->SetGravityScale(c.BikeGravityScale);
    BikeBody->SetAngularDrag(c.BikeAngularDrag);
    BikeBody->SetMass(c.BikeBodyMass);
    for (engine::Rigidbody2D* wheel : {FrontWheelBody.Get(), BackWheelBody.Get()}) {
        wheel->SetMass(c.BikeWheelMass);
        wheel->SetGravityScale(c.BikeGravityScale);
    }
    // Working copies of the limits: nitro raises configMaxMotorSpeed here without touching Config,
    // and StopNitrogenSpeedUp reloads it from there.
    configMaxMotorSpeed = c.BikeMaxMotorSpeed;
    configMaxMotorTorque = c.BikeMaxMotorTorque;
    configMaxMotorTorqueOnSlopes = c.BikeMaxMotorTorqueOnSlopes;
    configMotorSpeedIncrement = c.BikeMotorSpeedIncrement;
    configMaxVelocity = c.BikeMaxVelocity;
    configTorqueForce = c.BikeTorqueForce;

    const Vec3 scale = BikeBody->transform().localScale();
    const Vec3 com = CenterOfMass->transform().localPosition();
    const Vec3 comAir = CenterOfMassInAir->transform().localPosition();
    // The marker's position is multiplied by the body's scale: local x 0.4 on a body scaled by 0.5
    // gives 0.2.
    centerOfMassPos = {com.x * scale.x, com.y * scale.y};
    centerOfMassInAirPos = {comAir.x * scale.x, comAir.y * scale.y};
    BikeBody->SetCenterOfMass(centerOfMassPos);

    // UpdateSuspension measures the front wheel's travel from this rest position.
    frontWheelDefaultPos = FrontWheel->transform().localPosition();
    backWheelDefaultPos = BackWheel->transform().localPosition();

    velocities = Vector2AverageQueue(numOfEntriesMax);
    forwardVectors = Vector2AverageQueue(numOfEntriesMax);
}

// ---- every frame ----

void Bike::Update() {
    if (paused) return;
    const float dt = Time::DeltaTime();
    const bool touching = IsTouchingGround();

    rotationInAirASR.Update(dt);
    // On the ground the input acts at full strength at once, as -1, 0 or 1; in the air it follows
    // the smoother and is scaled by kInAirTorqueFactor.
    if (touching) {
        const bool onlyFrontTouches =
            FrontWheelGroundTouchTrigger->IsTouching() && !BackWheelGroundTouchTrigger->IsTouching();
        // Pushing the nose down on the front wheel alone would tip the bike over it.
        nextNormalizedInputTorque =
            (rotationDirection < 0 && onlyFrontTouches) ? 0.0f : static_cast<float>(rotationDirection);
    } else if (rotationDirection != 0) {
        nextNormalizedInputTorque =
            rotationInAirASR.Value() * static_cast<float>(rotationDirection) * kInAirTorqueFactor;
    } else {
        // The last rotation fades out over the release.
        const float lastSign = nextNormalizedInputTorque < 0 ? -1.0f : 1.0f;
        // The direction is already 0 here, so the sign comes from the previous result: after -0.4
        // the fade stays negative until it reaches 0.
        nextNormalizedInputTorque = rotationInAirASR.Value() * kInAirTorqueFactor * lastSign;
    }

    // Built on first use because its attack time comes from Config. UpdateBraking therefore checks
    // that it exists, as a physics step may come before the first Update.
    if (!brakeForceASR) brakeForceASR.emplace(0.0f, 1.0f, Config->BrakeForceAttackDuration, 0.0f, false);
    brakeForceASR->On = isBraking;
    brakeForceASR->Update(dt);
    // Opponents' bikes must not decide whether the player's brake may sound.
    if (!isEnemy) MusicManager::canPlayBrakeSound = isTouchGroundExtra;

    // With the over panel open, airborne frames also take the else branch and end the flight. The
    // wheel timers clear only on their own wheel's contact, so with just the back wheel down the
    // front timer neither grows nor resets.
    if (!touching && !G::isOverPanelShow) {
        flightDuration += dt;
        lastFlightDuration = flightDuration;
        if (!FrontWheelGroundTouchTrigger->IsTouching()) frontWheelFlightDuration += dt;
        if (!IsBackTouchingGround()) backWheelFlightDuration += dt;
    } else {
        if (flightDuration > 0) lastFlightDuration = flightDuration;
        flightDuration = 0;
        if (FrontWheelGroundTouchTrigger->IsTouching()) frontWheelFlightDuration = 0;
        if (IsBackTouchingGround()) backWheelFlightDuration = 0;
    }

    if (touching) {
        lastGroundTime = Time::GameTime();
        groundDuration += dt;
        lastGroundDuration = groundDuration;
    } else {
        if (groundDuration > 0) lastGroundDuration = groundDuration;
        groundDuration = 0;
    }

    // The signed forward speed is compared, not its size, so rolling backwards counts as standing
    // still too.
    standstillTime = VelocityVectorLocal().x < kStandstillSpeed ? standstillTime + dt : 0;

    UpdateParticles(nextMotorSpeedIncrement);

    if (BikeBack && BackWheel) {
        // An axle at (-1, 0) from the pivot gives 0 degrees, one at (-1, -1) gives 45. Both local
        // positions must be in the same parent's space.
        const Vec3 d3 = BackWheel->transform().localPosition() - BikeBack->transform().localPosition();
        // The arm's own -x runs from the pivot to the axle.
        BikeBack->transform().SetLocalEulerAngles({0, 0, Vec2::SignedAngle({-1, 0}, d3.xy())});
    }

    // Stored last, so the brake sound flag above was set from the previous frame's contact.
    // LandingCheck reads this copy rather than the live triggers.
    isTouchGroundExtra = touching;
}

void Bike::UpdateParticles(float motorSpeedIncrement) {
    exhaustSpeedUpASR.Update(Time::DeltaTime());
    if (engine::ParticleSystem* exhaust = ExhaustParticleSystem.Get()) {
        exhaust->emissionEnabled = isSpeedingUp;
        if (isSpeedingUp) {
            exhaust->startColor.a =
                (exhaustSpeedUpASR.OneMinusValue() * kExhaustAlphaRange + kExhaustAlphaFloor) / kExhaustAlphaScale;
        }
    }
    // Switched after the alpha is computed, so the first throttling frame still uses the smoother
    // as it was while off.
    exhaustSpeedUpASR.On = isSpeedingUp;

    if (engine::ParticleSystem* speedUp = SpeedUpParticles.Get()) {
        // Needs a positive motor increment and the inner back trigger on the ground. It ends at
        // top speed, unless the bike moves against the way it faces.
        const bool emit = motorSpeedIncrement > 0 && BackWheelGroundTouchTrigger->IsTouching() &&
                          (lookingDirectionIsOppositeToVelocity || Velocity() < configMaxVelocity);
        if (emit && !speedUp->IsPlaying()) speedUp->Play();
        if (!emit && speedUp->IsPlaying()) speedUp->Stop();
    }

    const float speed = Velocity();
    const bool forward = VelocityVectorLocal().x > 0;
    const std::pair<BikeWheelParticles*, GroundTouchTrigger*> wheels[] = {
        {FrontWheelParticles.Get(), FrontWheelGroundTouchTrigger.Get()},
        {BackWheelParticles.Get(), BackWheelGroundTouchTrigger.Get()}};
    for (auto [particles, trigger] : wheels) {
        if (!particles) continue;
        // The brake flag plays no part here: speed and the wheel's own contact decide alone, so
        // these particles also run while throttling.
        if (speed >= kWheelParticlesMinSpeed && trigger->IsTouching()) {
            particles->StartBrakeParticles(forward, speed);
        } else {
            particles->StopBrakeParticles();
        }
    }
}

// ---- every physics step ----

void Bike::LandingCheck() {
    // A latch: a step in the air arms it, and the first step back on the ground fires the landing
    // once and disarms it.
    if (!isTouchGroundExtra) {
        startJudgeCanSpeedUp = true;
        return;
    }
    if (!startJudgeCanSpeedUp) return;
    if (!isEnemy) {
        // Update has already zeroed flightDuration when contact is seen here, so the length comes
        // from lastFlightDuration.
        lastLandingSoundVolume = LandingSoundVolume(lastFlightDuration);
        MusicManager* audio = MusicManager::instance;
        if (audio && lastLandingSoundVolume > 0)
            audio->PlaySound(MusicManager::kLanding, false, lastLandingSoundVolume);
    }
    if (onLanded) onLanded();
    startJudgeCanSpeedUp = false;
}

float Bike::LandingSoundVolume(float flightSeconds) {
    // Longest first: flights longer than `after` seconds land at `volume`.
    static constexpr struct { float after, volume; } kLandingVolumes[] = {{3, 1.0f}, {2, 0.7f}, {1, 0.5f}};
    // A flight of 2.5 s fails the 3 s row and lands at 0.7; one of exactly 1 s matches no row and
    // stays silent.
    for (const auto& step : kLandingVolumes) {
        if (flightSeconds > step.after) return step.volume;
    }
    return 0;
}

void Bike::FixedUpdate() {
    LandingCheck();
    // Placed before the pause test, so the boost flags are also cleared on a paused bike.
    if (G::isGameOver) {
        speedUpIng = false;
        G::isSpeedUp = false;
        G::isSpeedUpForce = false;
    }
    if (paused) return;

    UpdateRotationInformation();
    SetFrameCentreOfMass(IsTouchingGround() ? centerOfMassPos : centerOfMassInAirPos);

    tmpAverageDeltaCountdown -= Time::DeltaTime();
    if (tmpAverageDeltaCountdown <= 0) {
        tmpAverageDeltaCountdown = AVERAGE_DELTA_TIME;
        // Dropping the oldest sample first keeps each queue within AVERAGE_QUEUE_MAX. Samples are
        // taken per AVERAGE_DELTA_TIME, not per physics step.
        if (velocities.Count >= AVERAGE_QUEUE_MAX) velocities.Dequeue();
        if (forwardVectors.Count >= AVERAGE_QUEUE_MAX) forwardVectors.Dequeue();
        velocities.Enqueue(VelocityVector(), false);
        forwardVectors.Enqueue(ForwardVector(), false);
    }

    // UpdateSpeed needs the bikeRotationHalf worked out above. UpdateBraking must follow it, so
    // that the brake's zero motor speed replaces the one set for the throttle.
    UpdateSpeed();
    UpdateRotation();
    UpdateBraking();
    UpdateSuspension();

    const Vec2 local = VelocityVectorLocal();
    // Marks the moment when forward motion turns into a clear backward roll; a change during a
    // longer flight is not counted.
    if (local.x < 0 && tmpLastVelocityVectorLocal.x >= 0 && std::fabs(local.x) > kRollBackDetectSpeed &&
        flightDuration < kRollBackFlightLimit) {
        lastRollBackTime = Time::RealtimeSinceStartup();
    }
    // Speeds near zero are not remembered, so the test above compares with the last clear motion
    // and does not miss a slow change of direction.
    if (std::fabs(local.x) > kRollBackRememberSpeed) tmpLastVelocityVectorLocal = local;
}

void Bike::UpdateRotationInformation() {
    // At 350 degrees this gives quadrant 4, half 1, pitch -10 and absolute pitch 10; at 100 it
    // gives quadrant 2, half 2 and pitch 100. Exactly 270 falls into quadrant 4.
    const float z = engine::Quat::Wrap360(BikeBody->rotation());
    if (z <= 90) {
        bikeRotationQuadrant = 1;
        bikeRotationHalf = 1;
    } else if (z <= 180) {
        bikeRotationQuadrant = 2;
        bikeRotationHalf = 2;
    } else if (z < 270) {
        bikeRotationQuadrant = 3;
        bikeRotationHalf = 2;
    } else {
        bikeRotationQuadrant = 4;
        bikeRotationHalf = 1;
    }
    bikeRotationAngle = z;
    bikePitchAngle = ToSigned(z);
    bikePitchAngleAbs = z < 180 ? z : 360 - z;
}

void Bike::SetFrameCentreOfMass(Vec2 target) {
    // The limit is a squared length, so shifts under 0.00001 units are skipped and the body is not
    // given the same centre every step.
    if ((BikeBody->centerOfMass() - target).SqrLength() >= 1e-10f) BikeBody->SetCenterOfMass(target);
}

void Bike::UpdateSpeed() {
    const Vec2 f = ForwardVector();
    const Vec2 v = VelocityVector();
    // Adding the unit forward vector shortens the velocity only when the bike moves against its
    // facing at more than 0.5: (-3, 0) becomes length 2, so true; (-0.4, 0) becomes 0.6, so false.
    // When true, belowMax ignores the speed limit.
    lookingDirectionIsOppositeToVelocity = (f + v).Length() < v.Length();
    const float speed = v.Length();
    const bool belowMax = lookingDirectionIsOppositeToVelocity || speed < configMaxVelocity;

    // Without throttle, ground contact or room below top speed, the motor speed falls twice as
    // fast as it rises. During nitro the increment is left alone, even in the air.
    if (!speedUpIng) {
        nextMotorSpeedIncrement = (IsTouchingGround() && isSpeedingUp && belowMax) ? configMotorSpeedIncrement
                                                                                   : -2 * configMotorSpeedIncrement;
    }
    // Forward spin is a negative angular velocity: with wheelSpin -900 and motorSpeed 600,
    // motorSpeed first becomes 900 and then takes the increment.
    const float wheelSpin = BackWheelBody->angularVelocity();
    // A wheel already spinning forward faster sets the start, so re-pressing the throttle never brakes it.
    if (speed < configMaxVelocity && wheelSpin < -motorSpeed) motorSpeed = -wheelSpin;
    motorSpeed = std::clamp(motorSpeed + nextMotorSpeedIncrement, 0.0f, configMaxMotorSpeed);

    engine::WheelJoint2D& joint = *BackWheelJoint;
    // Off unless this step asks for more speed, so letting go of the throttle leaves the wheel
    // rolling freely instead of being held to motorSpeed.
    joint.SetUseMotor(false);
    if (belowMax && nextMotorSpeedIncrement > 0 && wheelSpin > -motorSpeed) {
        joint.SetUseMotor(true);
        joint.SetMotorSpeed(-motorSpeed);
        joint.SetMaxMotorTorque(configMaxMotorTorque);
        // Leaning on the ground while accelerating presses the back wheel along the frame's own
        // down axis, but only with the bike on its upright half and below kMaxSpeedForDownForce.
        if (BackWheelGroundTouchTrigger->IsTouching() && nextNormalizedInputTorque != 0 && bikeRotationHalf == 1 &&
            speed < kMaxSpeedForDownForce) {
            const Vec2 down = -UpwardVector();
            BackWheelBody->AddForceAtPosition(down * Config->BikeBackWheelDownForceOnSlopes, BackWheelBody->position());
            const float slope = SlopeInDegrees();
            // Nose-down angles are negative, so only climbs get the slope torque: 350 degrees
            // counts as -10 and keeps the normal limit.
            if (slope > kSteepSlope && slope < 90) joint.SetMaxMotorTorque(configMaxMotorTorqueOnSlopes);
        }
    }
}

void Bike::UpdateRotation() {
    const float torque = nextNormalizedInputTorque * configTorqueForce;
    const bool touching = IsTouchingGround();
    // The in-air drag applies only in flight with no torque left; a fading rotation still has the
    // normal drag.
    BikeBody->SetAngularDrag(torque == 0 && !touching ? Config->BikeAngularDragInAir : Config->BikeAngularDrag);

    // Catches a bike tipping over backwards: front wheel up, back wheel down. A positive torque
    // lifts the nose on purpose, so the protection stays out of it.
    if (RollOverProtection && torque <= 0 && !FrontWheelGroundTouchTrigger->IsTouching() && IsBackTouchingGround()) {
        const Vec2 front = FrontWheelBody->position();
        const Vec2 back = BackWheelBody->position();
        // Triggers on the ground layers (checkpoints) are not ground.
        if (auto hit = engine::Physics2D::Raycast(front, {0, -1}, kRollOverRayLength, GroundLayers, false)) {
            const Vec2 a = front - back;
            const Vec2 b = hit->point - back;
            const float lengths = a.Length() * b.Length();
            if (lengths >= 1e-15f) {
                // The angle at the back wheel between the front wheel and the ground below it: a =
                // (1, 1) and b = (1, 0) give 45 degrees. The clamp keeps rounding from pushing
                // acos out of its range, which would give NaN.
                const float angle = std::acos(std::clamp(Vec2::Dot(a, b) / lengths, -1.0f, 1.0f)) * engine::kRadToDeg;
                if (angle > kRollOverAngle) {
                    // The spin is stopped before the forces are added, so they push the front
                    // wheel down without first having to overcome the old turn.
                    BikeBody->SetAngularVelocity(0);
                    if (angle > kRollOverHardAngle) BikeBody->AddTorque(kRollOverTorque);
                    const Vec2 down = -UpwardVector();
                    BikeBody->AddForceAtPosition(down * kRollOverPushForce, front);
                }
            }
        }
    }

    if (torque != 0) {
        if (std::fabs(torque) > 0.001f) BikeBody->AddTorque(torque);
        // In the air the body is also turned directly, at a rate that ignores the torque's size: a
        // BikeMoveRotation of 90 over a 0.02 s step adds 1.8 degrees either way.
        if (!touching && Config->BikeMoveRotation > 0) {
            BikeBody->MoveRotation(BikeBody->rotation() + Sign(torque) * Config->BikeMoveRotation * Time::DeltaTime());
        }
    }
}

void Bike::SetWheelLocks(bool back, bool front) {
    if (BackWheelBody->freezeRotation() != back) BackWheelBody->SetFreezeRotation(back);
    if (FrontWheelBody->freezeRotation() != front) FrontWheelBody->SetFreezeRotation(front);
}

// Leaves the front wheel's lock as it is, unlike SetWheelLocks.
void Bike::LockBackWheel() {
    if (!BackWheelBody->freezeRotation()) BackWheelBody->SetFreezeRotation(true);
}

void Bike::UpdateBraking() {
    const double now = Time::RealtimeSinceStartup();
    const float vx = VelocityVectorLocal().x;
    const double sinceRollBack = now - lastRollBackTime;
    const bool rollingBack = vx > -kRollBackMaxSpeed && vx < 0 && sinceRollBack > kRollBackDelay;
    // True when the roll-back is newer than the last input: rolling back 2 s ago with the last
    // input 5 s ago qualifies.
    const bool rollBackAfterInput = sinceRollBack < now - lastInputTime;
    const bool creeping = vx > 0 && vx < kCreepSpeed && IsTouchingGround();

    if (isBraking && brakeForceASR) {
        nextMotorSpeedIncrement = 0;
        BackWheelJoint->SetMotorSpeed(0);
        const float b = brakeForceASR->Value();
        // The brake tightens in stages as the smoother rises: first a push against forward motion,
        // then a locked back wheel, then both wheels locked. If the first stage finds the bike
        // slow or the back wheel off the ground, it locks that wheel instead.
        if (b <= kBrakePushStage) {
            if (BackWheelGroundTouchTrigger->IsTouching() && vx > kBrakePushMinSpeed) {
                BikeBody->AddRelativeForce({-Config->BrakeForce, 0});
            } else {
                LockBackWheel();
            }
        } else if (b <= kBrakeBackLockStage) {
            LockBackWheel();
        } else {
            SetWheelLocks(true, true);
        }
        // Skips the hold below, which would undo the brake's locks; once the brake is released,
        // the next step reaches it and frees the wheels.
        return;
    }
    // Holds a nearly stopped bike in place; the throttle lifts the hold, since isSpeedingUp makes
    // it false.
    const bool hold = (creeping || (rollingBack && rollBackAfterInput)) && !isSpeedingUp && AutoBrakeAtLowSpeed;
    SetWheelLocks(hold, hold);
}

void Bike::UpdateSuspension() {
    if (!SuspensionImpactHelp || !FrontWheel) return;
    // The z is copied from the rest position, so depth adds nothing to the measured travel.
    const Vec3 front(BikeBody->GetPoint(FrontWheelBody->position()), frontWheelDefaultPos.z);
    frontWheelVectorToDefault = frontWheelDefaultPos - front;
    const bool maxed = frontWheelVectorToDefault.Length() > kSuspensionMaxedDistance;
    for (auto& c : BikeBodyDefaultColliders) {
        // An enabled state equal to maxed is the wrong one for this set, so colliders are switched
        // only on a change. The second loop does the opposite, which swaps the two sets.
        if (c && c->enabled() == maxed) c->SetEnabled(!maxed);
    }
    for (auto& c : BikeBodySuspensionMaxedColliders) {
        if (c && c->enabled() != maxed) c->SetEnabled(maxed);
    }
}

// ---- nitro ----

void Bike::NitrogenSpeedUp() {
    // Keeps UpdateSpeed from replacing the increment set below.
    speedUpIng = true;
    // The sounds, the shake and the held throttle are the player's; an opponent's rider holds its own.
    if (!isEnemy) {
        if (MusicManager* audio = MusicManager::instance) {
            audio->PlayDangQiSpeedUpSound();
            audio->PlayCheerSound();
        }
        G::ZhenDong(kNitroVibrationMs);
        G::isSpeedUpForce = true;
        G::isSpeedUp = true;
    }
    nextMotorSpeedIncrement = kNitroMotorSpeedIncrement;
    // Only the motor's limit rises; configMaxVelocity stays, so the motor still cuts out at the
    // usual top speed.
    configMaxMotorSpeed = kNitroMaxMotorSpeed;
    Invoke("ShowSpeedUpEffect", kNitroEffectDelay, [this] { ShowSpeedUpEffect(); });
    // A boost earned while one runs gets its full time, not what is left of the first.
    CancelInvoke("StopNitrogenSpeedUp");
    Invoke("StopNitrogenSpeedUp", kNitroSeconds, [this] { StopNitrogenSpeedUp(); });
}

// A boost still running when the ride ends loses its stop call with the bike: the throttle it
// held must not carry into the next ride.
void Bike::OnDestroy() {
    if (speedUpIng && !isEnemy) G::isSpeedUpForce = false;
}

void Bike::StopNitrogenSpeedUp() {
    speedUpIng = false;
    if (!isEnemy) {
        G::isSpeedUpForce = false;
        // A player still holding the button keeps the throttle after the boost ends.
        if (!G::isPressSpeedUpBtn) G::isSpeedUp = false;
    }
    // The next UpdateSpeed clamps a higher motorSpeed down to this limit.
    configMaxMotorSpeed = Config->BikeMaxMotorSpeed;
    if (flame) flame->SetActive(false);
    if (wind) wind->SetActive(false);
}

void Bike::ShowSpeedUpEffect() {
    if (flame) flame->SetActive(true);
    if (wind) wind->SetActive(true);
}

// ---- pause and queries ----

void Bike::SetPaused(bool value) {
    // Update and FixedUpdate return early on this flag; the physics bodies themselves are not
    // stopped here.
    paused = value;
    for (engine::ParticleSystem* p : {ExhaustParticleSystem.Get(), SpeedUpParticles.Get()}) {
        if (!p) continue;
        if (value)
            p->Pause();
        else
            p->Resume();
    }
    for (BikeWheelParticles* w : {FrontWheelParticles.Get(), BackWheelParticles.Get()}) {
        if (w) w->SetPaused(value);
    }
}

void Bike::ClearAverageMemories() {
    velocities.Clear();
    forwardVectors.Clear();
    // Makes the next unpaused physics step take a sample at once; until then the averages return
    // the current values.
    tmpAverageDeltaCountdown = 0;
}

float Bike::GetDistanceTo(Vec2 point) const { return GetDistanceVectorTo(point).Length(); }

Vec2 Bike::GetDistanceVectorTo(Vec2 point) const { return point - BikeBody->position(); }

bool Bike::IsTouchingGround() const {
    return BackWheelOuterGroundTouchTrigger->IsTouching() || BackWheelGroundTouchTrigger->IsTouching() ||
           FrontWheelGroundTouchTrigger->IsTouching();
}

bool Bike::IsFrontTouchingGround() const { return FrontWheelGroundTouchTrigger->IsTouching(); }

bool Bike::IsBackTouchingGround() const {
    // The outer trigger counts as contact here, while the brake push, the down force and the wheel
    // particles ask the inner one alone.
    return BackWheelOuterGroundTouchTrigger->IsTouching() || BackWheelGroundTouchTrigger->IsTouching();
}

float Bike::Velocity() const { return VelocityVector().Length(); }

Vec2 Bike::VelocityVector() const { return BikeBody->velocity(); }

// The frame's axes come from its body: its transform holds the smoothed pose, up to a step behind.
Vec2 Bike::VelocityVectorLocal() const {
    // Projects the world velocity onto the frame's axes: a bike standing at 90 degrees and moving
    // at (0, 5) has local velocity (5, 0).
    const Vec2 v = VelocityVector();
    return {Vec2::Dot(v, ForwardVector()), Vec2::Dot(v, UpwardVector())};
}

// Read many times a step by the bike and its rider: the sines and cosines are kept until the frame turns.
const Bike::FrameAxes& Bike::Axes() const {
    const float z = BikeBody->rotation();
    // Upward is forward turned 90 degrees counterclockwise, so on a bike lying on its back it
    // points to the ground.
    if (!axes.Holds(z)) axes = {z, Direction(z), Direction(z + 90)};
    return axes;
}

Vec2 Bike::ForwardVector() const { return Axes().forward; }

Vec2 Bike::UpwardVector() const { return Axes().upward; }

// Positive is nose up, negative nose down: 20 stays 20, 340 becomes -20.
float Bike::SlopeInDegrees() const { return ToSigned(engine::Quat::Wrap360(BikeBody->rotation())); }

double Bike::LastInputActionTimeDelta() const { return Time::RealtimeSinceStartup() - lastInputTime; }

double Bike::LastRollBackTimeDelta() const { return Time::RealtimeSinceStartup() - lastRollBackTime; }

Vec2 Bike::GetQueueAverage(Vector2AverageQueue& queue, Vec2 current, float seconds) {
    // The window is rounded to whole samples. Less than one and a half intervals gives n below 2,
    // which, like an empty queue, returns the current value.
    const int n = static_cast<int>(std::lround(seconds / AVERAGE_DELTA_TIME));
    if (n < 2 || queue.Count < 1) return current;
    queue.UpdateAverage(n);
    return queue.Average();
}

Vec2 Bike::GetVelocityVectorAverage(float seconds) { return GetQueueAverage(velocities, VelocityVector(), seconds); }

Vec2 Bike::GetForwardVectorAverage(float seconds) { return GetQueueAverage(forwardVectors, ForwardVector(), seconds); }

}  // namespace game
