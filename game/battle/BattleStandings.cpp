/*
 * Takes a fresh snapshot of the race on each call: the riders' bikes are looked up in the scene,
 * marked as finished from the Finish object's rank list, then sorted. Nothing is cached, so the
 * result holds copies that do not follow the bikes afterwards.
 */
#include "game/battle/BattleStandings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/EnemyColorType.h"
#include "game/battle/RankMgr.h"
#include "game/track/markers/Finish.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

std::vector<RiderStanding> CurrentStandings() {
    std::vector<RiderStanding> out;
    for (int slot = 0; slot < kBattleRiderCount; ++slot) {
        const std::string_view key = slot == 0 ? kPlayerRiderKey : kOpponentKeys[static_cast<std::size_t>(slot - 1)];
        engine::GameObject* root = slot == 0 ? riders::PlayerUnit() : engine::GameObject::Find(key);
        engine::Transform* bike = root ? root->transform().Find("Bike") : nullptr;
        if (!bike) continue;
        out.push_back({std::string(key), RankMgr::DisplayName(key), false, bike->position().x});
    }
    const Finish* finish = engine::FindObjectOfType<Finish>();
    // Stands in when the scene has no finish line, so everyone is ranked by x. It must be a named
    // local, because `order` only refers to it.
    const std::vector<std::string> none;
    const std::vector<std::string>& order = finish ? finish->finalRankList : none;
    // A key that is not in the list gives order.size(), so one lookup tells both whether and when
    // a rider crossed. With {EnemyBlue, Player}, Player gives 1 and EnemyWhite gives 2, which
    // means not finished.
    auto crossed = [&order](const RiderStanding& rider) {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), rider.key) - order.begin());
    };
    for (RiderStanding& rider : out) rider.finished = crossed(rider) < order.size();
    std::stable_sort(out.begin(), out.end(), [&](const RiderStanding& a, const RiderStanding& b) {
        if (a.finished != b.finished) return a.finished;
        if (a.finished) return crossed(a) < crossed(b);
        return a.x > b.x;
    });
    return out;
}

}  // namespace game
