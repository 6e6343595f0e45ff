#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "game/Layers.h"
#include "game/vehicle/BikeGeometry.h"

namespace engine {
class GameObject;
}

namespace game {

class Bike;
class Character;

// The rider's shape and how he is held on the bike. Lengths in metres, angles in degrees, in the
// bike's axes (x forward, y up). He sits with his hips over the seat, hands on the handlebar and
// feet on the pegs; the pose table's spring anchors hang above him like puppet strings and the
// tethers (rope-like distance joints) hold him down against them, so every tether is taut at rest
// and the pose is fixed without any hard loop fighting another.
struct CharacterGeometry {
    float hipAboveSeat = 0.06f;  // the hip tether's riding length
    float torsoLength = 0.58f;   // hip to shoulder
    float torsoWidth = 0.3f;
    float torsoLean = 22;        // forward from upright
    float chestFromHip = 0.48f;  // where the chest spring and tether hold the torso
    float neckToHead = 0.2f;     // shoulder to head centre
    float headLean = 10;         // forward from upright
    float headRadius = 0.13f;
    float upperArmLength = 0.36f;
    float lowerArmLength = 0.36f;
    float armWidth = 0.1f;
    float upperLegLength = 0.44f;
    float lowerLegLength = 0.44f;
    float legWidth = 0.13f;

    // Springs: frequency (Hz) and damping ratio; the stretch at the riding pose sets their pull.
    float chestSpringFrequency = 3;
    float chestSpringDamping = 1.5f;
    float chestSpringStretch = 0.07f;  // m, about 220 N: more than the upper body weighs
    float headSpringFrequency = 2;
    float headSpringDamping = 1.5f;
    float headSpringStretch = 0.03f;  // m; the neck carries the head, the springs only turn it
    // Tethers that only limit: slack at rest, so that they never close a loop against the arm or leg.
    float elbowTetherReach = 0.15f;  // m from the elbow, toward the line shoulder-hand
    float kneeTetherSlack = 0.02f;   // m

    // Rag-doll hinge ranges: parent part's angle minus child part's angle.
    float neckRange[2] = {33, 123};
    float shoulderRange[2] = {-20, 230};
    float elbowRange[2] = {-150, -8};  // never quite straight: a straight arm is a dead point of the loop
    float hipRange[2] = {25, 200};
    float kneeRange[2] = {8, 160};

    float partFriction = 0.6f;
    float partBounciness = 0.1f;
};

// Builds the "Character" child of a rider unit next to its "Bike": the six body parts with their
// bodies and colliders (off while riding), the head-hit collider with its crash detection, the
// rag-doll hinges, the connection joints to the bike's frame body, and the bones of the rider
// model, all on the given layer. Everything wakes together when the build ends.
Character& BuildCharacter(engine::GameObject& unit, Bike& bike, int layer, const CharacterGeometry& geometry = {},
                          const BikeGeometry& bikeGeometry = {}, engine::LayerMask deadlyLayers = kDefaultLayerMask);

}  // namespace game
