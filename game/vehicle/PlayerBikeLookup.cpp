#include "game/vehicle/PlayerBikeLookup.h"

#include "engine/core/GameObject.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

void FineBike(engine::Component& owner, engine::Handle<engine::GameObject>& bikeTR) {
    if (bikeTR) return;
    if (engine::Transform* bike = riders::PlayerBike()) bikeTR = &bike->gameObject();
    // The handle lives in the owner, so the delayed call (dropped with the owner) may refer to it.
    owner.Invoke("FineBike", riders::kLookupRetrySeconds, [&owner, &bikeTR] { FineBike(owner, bikeTR); });
}

}  // namespace game
