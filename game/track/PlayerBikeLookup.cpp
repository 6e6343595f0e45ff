#include "game/track/PlayerBikeLookup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

std::string_view PlayerUnitName() {
    return GlobalValuesManager::isBattle ? kBattlePlayerUnitName : kPlayerUnitName;
}

engine::GameObject* FindPlayerBike() {
    engine::GameObject* unit = engine::GameObject::Find(PlayerUnitName());
    if (!unit) return nullptr;
    engine::Transform* bike = unit->transform().Find("Bike");
    return bike ? &bike->gameObject() : nullptr;
}

void FineBike(engine::Component& owner, engine::Handle<engine::GameObject>& bikeTR) {
    if (bikeTR) return;
    bikeTR = FindPlayerBike();
    // The handle lives in the owner, so the delayed call (dropped with the owner) may refer to it.
    owner.Invoke("FineBike", kBikeLookupRetrySeconds, [&owner, &bikeTR] { FineBike(owner, bikeTR); });
}

}  // namespace game
