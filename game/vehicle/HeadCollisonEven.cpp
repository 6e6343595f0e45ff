/*
 * Turns a deadly head contact, or a direct call, into a thrown rider. Both kinds of rider go
 * through DisconnectCharacterFromBike; the player's crash then marks the game as over, while an
 * opponent's starts a routine that reconnects him after a wait. Repeated reports of one crash are
 * held off by `reviving` for opponents and by Killed for the player.
 */
#include "game/vehicle/HeadCollisonEven.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/MusicManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/Character.h"

namespace game {

using engine::Log;
using G = GlobalValuesManager;

engine::Collider2D* HeadCollisonEven::collider2D() {
    if (!colliderLookedUp) {
        // Set before the search, so a lookup that finds nothing is not repeated; Character needs
        // its headCollider by the first call.
        colliderLookedUp = true;
        _collider2D = Character && Character->headCollider ? Character->headCollider.Get()
                                                           : gameObject().GetComponent<engine::Collider2D>();
    }
    return _collider2D.Get();
}

void HeadCollisonEven::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    engine::Collider2D* head = collider2D();
    if (isEnemy) {
        // The hit collider itself is asked what it touches, whichever contact was reported.
        if (!head || !head->IsTouchingLayers(CollisionLayers) || !bikeAndCharacter || !Bike || !Character) return;
        bikeAndCharacter->DisconnectCharacterFromBike(*Bike, *Character, true);
        StartRevive();
        return;
    }
    if (G::isOverPanelShow) return;
    if (!head || !head->IsTouchingLayers(CollisionLayers)) return;
    if (Killed()) return;
    Log::Info("撞到头了");
    PlayerDie(true, kFailReason);
}

bool HeadCollisonEven::Killed() const {
    if (!killed_) return false;
    // The flag stays set after a kill; being connected to the bike again is what lets a new kill
    // act.
    return Character ? !Character->IsConnectedToBike() : G::isGameOver;
}

void HeadCollisonEven::PlayerDie(bool addImpulse, const char* reason) {
    if (G::isOverPanelShow || Killed()) return;
    killed_ = true;
    if (reason) G::failReason = reason;
    // Cut toward zero: an x of 12.9 is stored as 12.
    if (Bike) G::failDistance = static_cast<int>(std::trunc(Bike->transform().localPosition().x));
    Log::Info("震动");
    G::ZhenDong(kCrashVibrationMs);
    if (MusicManager* audio = MusicManager::instance) {
        audio->MutePlayerLoudSound();
        audio->PlaySound(MusicManager::kCrash, false, 1);
    }
    Invoke("PlayFailSound", kFailSoundDelay, [this] { PlayFailSound(); });
    if (bikeAndCharacter && Bike && Character)
        bikeAndCharacter->DisconnectCharacterFromBike(*Bike, *Character, addImpulse);
    G::isGameOver = true;
    G::isSpeedUpForce = false;
    G::isCanSpawnSnowBall = false;
}

void HeadCollisonEven::AiDie() {
    if (!bikeAndCharacter || !Bike || !Character) return;
    // No impulse here, unlike an opponent's head crash.
    bikeAndCharacter->DisconnectCharacterFromBike(*Bike, *Character, false);
    StartRevive();
}

void HeadCollisonEven::StartRevive() {
    if (reviving) return;
    reviving = true;
    StartCoroutine(ReviveAI());
}

// Routines end with the object; a later crash must be able to start a new revive.
void HeadCollisonEven::OnDisable() { reviving = false; }

void HeadCollisonEven::PlayFailSound() {
    if (MusicManager* audio = MusicManager::instance) audio->PlaySound(MusicManager::kFail, false, 1);
}

engine::Routine HeadCollisonEven::ReviveAI() {
    Log::Info("复活AI");
    // The head's x and y angles are read once at the crash and used for both resets; z is set to
    // 0, which stands the bike level.
    const engine::Vec3 head = transform().localEulerAngles();
    if (Bike) Bike->transform().SetRotation(engine::Quat::Euler(head.x, head.y, 0));
    co_await engine::WaitForSeconds(kOpponentReviveSeconds);
    // Cleared before the check, so that leaving early does not block a later revive. The handles
    // are tested again because the objects may have gone during the wait.
    reviving = false;
    if (!bikeAndCharacter || !Bike || !Character) co_return;
    // Three seconds without a rider are enough for the bike to fall over again.
    Bike->transform().SetRotation(engine::Quat::Euler(head.x, head.y, 0));
    bikeAndCharacter->ConnectCharacterToBike(*Bike, *Character);
}

}  // namespace game
