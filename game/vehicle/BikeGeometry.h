#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace game {

// The shape and running gear of a bike, in one place. Positions are metres in the "Bike" object's
// own axes (x forward, y up, origin on the frame's centre line); angles are degrees.
//
// For the rider: the frame body is `Bike::BikeBody` (the "Bike" object). Joint anchors on it are
// seatAnchor (hips), handlebarAnchor (hands), footpegAnchor (feet), all in these axes.
struct BikeGeometry {
    struct Box {
        engine::Vec2 centre;
        engine::Vec2 size;  // m
        float angle = 0;    // deg
    };

    // Wheels at rest (suspension unloaded). A radius of 0.5 m keeps the 35 units/s cap below
    // Box2D's spin limit, b2_maxRotation per step (39 m/s at 50 Hz).
    float backWheelRadius = 0.5f;                   // m
    float frontWheelRadius = 0.5f;                  // m
    engine::Vec2 backWheelPosition{-0.8f, -0.5f};   // m
    engine::Vec2 frontWheelPosition{0.85f, -0.5f};  // m
    // Ground colliders keep the default 0.4; Box2D mixes as sqrt(a*b), so 3.0 grips at about 1.1.
    float tyreFriction = 3.0f;
    float tyreBounciness = 0;
    float wheelAngularDrag = 0.05f;  // 1/s, a little rolling loss

    // Suspension: each wheel slides along its axis on a spring of this frequency.
    float backSuspensionAngle = 90;         // deg from the frame's +x, 90 straight up
    float frontSuspensionAngle = 105;       // deg, the fork rakes back
    float backSuspensionFrequency = 5;      // Hz
    float frontSuspensionFrequency = 4.5f;  // Hz
    float backSuspensionDamping = 0.7f;     // ratio, 1 critical
    float frontSuspensionDamping = 0.7f;    // ratio

    // Frame colliders. The default set is a compact hull: the frame's inertia comes from it, and a
    // small one lets the 1200 N·m of rotation torque turn a flip in under two seconds.
    std::vector<Box> frameDefaultBoxes{{{-0.05f, -0.2f}, {1.3f, 0.4f}, 0}};
    // With the fork compressed past the swap point the frame takes this set: the same hull plus a
    // fork stop, a circle inside the front wheel where the wheel is at the swap point, so a hard
    // landing rests on it instead of pushing the wheel up through the frame.
    std::vector<Box> frameSuspensionMaxedBoxes{{{-0.05f, -0.2f}, {1.3f, 0.4f}, 0}};
    float forkStopInset = 0.08f;  // m, the stop's radius is the front wheel's less this
    float frameFriction = 0.4f;
    float frameBounciness = 0;

    // Wheel contact sensors: a trigger circle this much larger than its wheel.
    float wheelSensorMargin = 0.05f;      // m, front and back sensors
    float backOuterSensorMargin = 0.15f;  // m, the back-outer sensor

    // Centres of mass of the frame: low on the ground for grip and braking without a stoppie,
    // at the hull's middle in the air so flips turn about it.
    engine::Vec2 centerOfMass{0.0f, -0.5f};
    engine::Vec2 centerOfMassInAir{-0.05f, -0.2f};

    engine::Vec2 bikeBackPivot{-0.1f, -0.3f};  // swing arm pivot; the arm points at the back wheel
    engine::Vec2 midPoint{0.0f, 0.0f};

    // Rider anchors on the frame body.
    engine::Vec2 seatAnchor{-0.3f, 0.1f};
    engine::Vec2 handlebarAnchor{0.5f, 0.45f};
    engine::Vec2 footpegAnchor{-0.05f, -0.35f};

    // Effects.
    engine::Vec2 exhaustPosition{-0.75f, -0.05f};
    engine::Vec2 exhaustDirection{-1.0f, 0.15f};
    engine::Vec2 flamePosition{-0.85f, -0.05f};
    engine::Vec2 speedUpPosition{-0.8f, -1.0f};  // at the back tyre's contact
    engine::Vec2 speedUpDirection{-1.0f, 0.6f};
};

}  // namespace game
