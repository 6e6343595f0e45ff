#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

class Bike;
class BikeAndCharacter;
class Character;

// Crash detection on the rider's head: a head that touches something deadly throws the rider off.
// The player's crash ends the ride; an opponent is put back on his bike after a while. Hazards
// call PlayerDie and AiDie too.
class HeadCollisonEven : public engine::Component {
public:
    static constexpr float kOpponentReviveSeconds = 3;
    static constexpr long long kCrashVibrationMs = 1000;
    static constexpr float kFailSoundDelay = 1;  // s
    static constexpr const char* kFailReason = "头部被撞";

    engine::Handle<game::BikeAndCharacter> bikeAndCharacter;
    engine::Handle<game::Bike> Bike;
    engine::Handle<game::Character> Character;
    bool isEnemy = false;
    engine::LayerMask CollisionLayers = 0;  // what kills on contact

    // The head's hit collider, looked up on first use.
    engine::Collider2D* collider2D();

    // Kills the player's rider once: until he is back on his bike (a revive), further calls do
    // nothing, since a river or a train meets his parts one after another. The reason, if given,
    // becomes the ride's `failReason` when the kill acts.
    void PlayerDie(bool addImpulse, const char* reason = nullptr);
    void AiDie();
    void PlayFailSound();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void OnDisable() override;

private:
    engine::Routine ReviveAI();
    void StartRevive();

    // One revive at a time: a hazard may report several parts of the same rider.
    bool reviving = false;
    // The player's kill has acted and he is still off his bike.
    bool Killed() const;
    bool killed_ = false;

    engine::Handle<engine::Collider2D> _collider2D;
    bool colliderLookedUp = false;
};

}  // namespace game
