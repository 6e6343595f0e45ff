#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class Bike;
class Character;

// One rider on one bike: feeds the bike's inputs every frame (the player's from the control flags,
// the desktop keys and the game controllers, an opponent's on the throttle unless a rider of its
// own presses its controls), eases the rider's lean toward the pose of the rotation input, and
// throws the rider off or puts him back.
class BikeAndCharacter : public engine::Component {
public:
    engine::Handle<game::Bike> Bike;
    engine::Handle<game::Character> Character;
    bool HandleUserInput = true;
    bool isEnemy = false;
    bool isStop = false;    // the opponent coasts without throttle
    bool isRotate = false;  // the opponent holds CW
    bool ownRider = false;  // an opponent whose rider presses its bike's controls itself
    bool isDead = false;    // the opponent's rider is off the bike
    engine::Handle<engine::GameObject> explosionEffect, smokeEffect;
    // Where an opponent is put back (world); zero until a revive point sets it.
    engine::Vec3 revivePoint;

    void DisconnectCharacterFromBike(game::Bike& bike, game::Character& character, bool addImpulse);
    void ConnectCharacterToBike(game::Bike& bike, game::Character& character);
    // The player's revive.
    void ContinueGame();

    // Reaches the root through the relay on the bike's frame.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Update() override;

private:
    void DriveAsOpponent(game::Bike& bike);
    void DriveAsPlayer(game::Bike& bike);
    // A bike revived where it lies may be stood up into the ground: lift its wheels clear.
    static void LiftWheelsOutOfGround(game::Bike& bike);
};

// The unit's root has no collider of its own, so the frame passes its trigger contacts up.
class BikeTriggerRelay : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
