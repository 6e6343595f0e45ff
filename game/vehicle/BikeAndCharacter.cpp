#include "game/vehicle/BikeAndCharacter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/Layers.h"
#include "game/audio/MusicManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/Character.h"

namespace game {

using engine::GameObject;
using engine::Input;
using engine::Log;
using engine::Vec2;
using engine::Vec3;
using G = GlobalValuesManager;

namespace {

// Lifting a revived bike out of the ground.
constexpr float kGroundProbeHeight = 2;  // m above the wheel the probe starts
constexpr float kSunkTolerance = 0.05f;  // m a resting tyre may sink before it counts as buried
constexpr float kClearance = 0.02f;      // m left between tyre and ground after a lift

}  // namespace

void BikeAndCharacter::Update() {
    if (!HandleUserInput || !Bike || !Character) return;
    game::Bike& bike = *Bike;
    if (isEnemy) {
        if (!ownRider) DriveAsOpponent(bike);
    } else {
        DriveAsPlayer(bike);
    }
    // The rider's pose steps once a frame of game time: a game held still holds him still too
    // (and a recorded run, which leaves a pause out, meets the same pose after it).
    if (engine::Time::DeltaTime() == 0) return;

    if (bike.IsRotatingCW()) {
        Character->TiltForward();
    } else if (bike.IsRotatingCCW()) {
        Character->TiltBackward();
    } else {
        Character->StopTilt();
    }
}

void BikeAndCharacter::DriveAsOpponent(game::Bike& bike) {
    if (!isStop && !isDead) {
        bike.lastInputTime = engine::Time::RealtimeSinceStartup();
        if (!bike.isSpeedingUp) {
            bike.isSpeedingUp = true;
            bike.isBraking = false;
        }
    } else {
        bike.isSpeedingUp = false;
    }
    if (isRotate) {
        bike.IsRotatingCW(true);
    } else if (bike.isRotatingCW) {
        bike.isRotatingCW = false;
        bike.rotationDirection = 0;
        bike.rotationInAirASR.On = false;
    }
}

void BikeAndCharacter::DriveAsPlayer(game::Bike& bike) {
    // The controls panel sets these from fingers, keys and controllers alike. The order matters:
    // with both rotations asked for, the last setter (CCW) wins.
    bike.IsBraking(G::IsBraking);
    bike.IsSpeedingUp(G::isSpeedUp);
    bike.IsRotatingCW(G::IsRotatingCW);
    bike.IsRotatingCCW(G::IsRotatingCCW);

    // Desktop aid, the player's only: opponents must not drop their riders at a key press.
    if (Input::GetKeyDown("space")) {
        if (Character->IsConnectedToBike()) {
            DisconnectCharacterFromBike(bike, *Character, true);
        } else {
            ConnectCharacterToBike(bike, *Character);
        }
    }
}

void BikeAndCharacter::DisconnectCharacterFromBike(game::Bike& bike, game::Character& character, bool addImpulse) {
    if (isEnemy) isDead = true;
    if (!character.IsConnectedToBike()) return;
    if (!isEnemy && addImpulse) {
        if (MusicManager* audio = MusicManager::instance) audio->PlaySound(MusicManager::kExplosion, false, 1);
        if (explosionEffect) explosionEffect->SetActive(true);
        if (smokeEffect) smokeEffect->SetActive(true);
    }
    character.DisconnectFromBike(bike, addImpulse);
    bike.StopAllInput();
}

void BikeAndCharacter::ConnectCharacterToBike(game::Bike& bike, game::Character& character) {
    if (isEnemy) {
        if (revivePoint != Vec3{}) {
            bike.transform().SetPosition(revivePoint);
        } else {
            // No revive point passed yet: back where the bike lies, not at the world origin.
            LiftWheelsOutOfGround(bike);
        }
        isDead = false;
    }
    if (character.IsConnectedToBike()) return;
    if (!isEnemy) {
        if (smokeEffect) smokeEffect->SetActive(false);
        if (G::revivePoint != Vec3{}) {
            bike.transform().SetLocalPosition(G::revivePoint);
        } else {
            LiftWheelsOutOfGround(bike);
        }
    }
    character.ConnectToBike(bike);
    bike.StopAllInput();
}

void BikeAndCharacter::ContinueGame() {
    if (!Bike || !Character) return;
    engine::Transform& bike = Bike->transform();
    if (G::instance && G::instance->revivePointOfSpecialPos != Vec2{}) {
        const Vec2 p = G::instance->revivePointOfSpecialPos;
        bike.SetPosition({p.x, p.y, 0});
        Log::Info(Log::Cat("revive at ", p.x, ", ", p.y));
    }
    // Upright before the rider is put back, so that he is placed on the seat and not where the
    // fallen bike's seat was.
    bike.SetRotation(engine::Quat::Identity());
    ConnectCharacterToBike(*Bike, *Character);
}

void BikeAndCharacter::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.layer() == kEnemyStopLayer) isStop = true;
}

void BikeAndCharacter::LiftWheelsOutOfGround(game::Bike& bike) {
    const engine::LayerMask ground = bike.GroundLayers ? bike.GroundLayers : kDefaultLayerMask;
    float lift = 0;
    for (const engine::Handle<GameObject>* wheel : {&bike.BackWheel, &bike.FrontWheel}) {
        if (!*wheel) continue;
        const auto* tyre = (*wheel)->GetComponent<engine::CircleCollider2D>();
        const float radius = tyre ? tyre->radius() : 0;
        const Vec2 centre = (*wheel)->transform().position().xy();
        auto hit = engine::Physics2D::Raycast(centre + Vec2{0, kGroundProbeHeight}, {0, -1},
                                              kGroundProbeHeight + radius, ground, false);
        // A hit above the tyre is a roof, not the ground it sank into.
        if (!hit || hit->point.y > centre.y + radius) continue;
        const float sunk = hit->point.y + radius - centre.y;
        if (sunk > kSunkTolerance) lift = std::max(lift, sunk + kClearance);
    }
    if (lift > 0) bike.transform().SetPosition(bike.transform().position() + Vec3{0, lift, 0});
}

void BikeTriggerRelay::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::Transform* parent = transform().parent();
    if (!parent) return;
    if (auto* unit = parent->gameObject().GetComponentInParent<BikeAndCharacter>()) unit->OnTriggerEnter2D(other);
}

}  // namespace game
