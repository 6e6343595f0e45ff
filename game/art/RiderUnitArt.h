#pragma once

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

// Paint order of a rider unit's art, back to front: above the ground (0) and below the scenery
// standing in front of the ride plane (10). Bodies that overlap take different steps, so that they
// never swap places when the camera turns and the depth sort alone would decide.
struct RiderUnitOrder {
    static constexpr int kExhaustSmoke = 1;
    static constexpr int kWheels = 2;
    static constexpr int kSwingArm = 3;
    static constexpr int kFrame = 4;
    static constexpr int kFork = 5;
    static constexpr int kWheelSpray = 5;
    static constexpr int kLegs = 6;
    static constexpr int kTorso = 7;
    static constexpr int kHead = 8;
    static constexpr int kArms = 9;
    static constexpr int kEffects = 9;  // flame, explosion, crash smoke: over the rider
};

// The renderer of a body's art: a child named "Art" that turns with the body, made on first use.
engine::MeshRenderer& BodyArtChild(engine::GameObject& part, int order);

// Dresses a rider unit (a "Bike" and a "Character" under one root) in the scheme of the given bike:
// the bike on its bodies, the rider on his parts and every particle system in it. Safe to call
// again: art that exists is recoloured, nothing is added twice.
void AttachRiderUnitArt(engine::GameObject& unit, int bikeId);

}  // namespace game
