/*
 * Finds riders by object name and child path, searching afresh on each call. The player lookups
 * all start from PlayerUnit, whose name depends on the battle flag, and go down to a part or
 * component. The opponent lookup instead climbs from a collider to its root, and both crash
 * lookups end in HeadCrashOf.
 */
#include "game/vehicle/RiderLookup.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/MusicManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/HeadCollisonEven.h"

namespace game::riders {
namespace {

constexpr std::array<std::string_view, 4> kOpponentNames{"EnemyPurple", "EnemyBlue", "EnemyWhite", "EnemyYellow"};

HeadCollisonEven* HeadCrashOf(engine::GameObject& unit) {
    engine::Transform* head = unit.transform().Find("Character/Head");
    return head ? head->gameObject().GetComponent<HeadCollisonEven>() : nullptr;
}

}  // namespace

std::string_view PlayerUnitName() {
    return GlobalValuesManager::isBattle ? "BikeAndCharacter" : "BikeAndCharacter(Clone)";
}

bool IsOpponentName(std::string_view name) {
    return std::find(kOpponentNames.begin(), kOpponentNames.end(), name) != kOpponentNames.end();
}

engine::GameObject* PlayerUnit() { return engine::GameObject::Find(PlayerUnitName()); }

engine::Transform* PlayerBike() {
    engine::GameObject* unit = PlayerUnit();
    return unit ? unit->transform().Find("Bike") : nullptr;
}

Bike* PlayerUnitBike() {
    engine::GameObject* unit = PlayerUnit();
    auto* rider = unit ? unit->GetComponent<BikeAndCharacter>() : nullptr;
    return rider ? rider->Bike.Get() : nullptr;
}

PlayerMotor PlayerBikeMotor() {
    engine::Transform* child = PlayerBike();
    Bike* bike = child ? child->gameObject().GetComponent<Bike>() : nullptr;
    // The speed pointer aims into the Bike component itself, so it follows the live value and must
    // not be used after that bike is gone.
    return {bike, bike ? &bike->motorSpeed : nullptr};
}

engine::Transform* PlayerHead() {
    engine::GameObject* unit = PlayerUnit();
    return unit ? unit->transform().Find("Character/Head") : nullptr;
}

HeadCollisonEven* PlayerHeadCrash() {
    engine::GameObject* unit = PlayerUnit();
    return unit ? HeadCrashOf(*unit) : nullptr;
}

HeadCollisonEven* OpponentHeadCrash(const engine::Collider2D& collider) {
    // For a collider on the Character/Head of EnemyBlue, the parent is Character and the next
    // level up is EnemyBlue. A collider on a direct child of the root ends above the root, so its
    // name does not match.
    engine::Transform* parent = collider.transform().parent();
    engine::Transform* root = parent ? parent->parent() : nullptr;
    if (!root) return nullptr;
    for (std::string_view name : kOpponentNames) {
        if (root->gameObject().name() == name) return HeadCrashOf(root->gameObject());
    }
    return nullptr;
}

}  // namespace game::riders
