/*
 * Pushes the player's bike each time it enters the pad's trigger box, through a rigid body found
 * beforehand.
 */
#include "game/controls/SpeedUp.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

void SpeedUp::Start() {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetTrigger(true);
    FindBikeBody();
}

void SpeedUp::FindBikeBody() {
    if (engine::Transform* bike = riders::PlayerBike())
        bikeBodyRd = bike->gameObject().GetComponent<engine::Rigidbody2D>();
    // Each failed lookup schedules the next one; until one succeeds, OnTriggerEnter2D gives no
    // push.
    if (!bikeBodyRd) Invoke("FindBikeBody", riders::kLookupRetrySeconds, [this] { FindBikeBody(); });
}

void SpeedUp::OnTriggerEnter2D(engine::Collider2D& other) {
    if (GlobalValuesManager::isGameOver) return;
    if (other.layer() != kPlayerLayer || other.gameObject().name() != "Bike") return;
    if (!bikeBodyRd) return;
    // With forceMagnitude 10, x 1 and y 0.5 the push is (10, 5).
    bikeBodyRd->AddForce({forceMagnitude * x, forceMagnitude * y}, forceMode);
}

}  // namespace game
