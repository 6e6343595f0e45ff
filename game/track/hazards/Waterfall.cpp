/*
 * Kills riders who enter the trigger: the player through a handle kept from an earlier lookup, an
 * opponent through a lookup from the collider that touched.
 */
#include "game/track/hazards/Waterfall.h"

#include "engine/physics/Collider2D.h"
#include "game/Layers.h"
#include "game/vehicle/HeadCollisonEven.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

void Waterfall::FindRiders() {
    if (headCollisonEven) return;
    headCollisonEven = riders::PlayerHeadCrash();
    // Tries again until the player is found; until then a player's touch has no effect.
    if (!headCollisonEven) Invoke("FindRiders", riders::kLookupRetrySeconds, [this] { FindRiders(); });
}

void Waterfall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.layer() == kPlayerLayer) {
        if (headCollisonEven) headCollisonEven->PlayerDie(false, kFailReason);
    } else if (other.layer() == kEnemyLayer) {
        if (HeadCollisonEven* opponent = riders::OpponentHeadCrash(other)) opponent->AiDie();
    }
}

}  // namespace game
