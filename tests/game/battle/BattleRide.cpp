/*
 * Gives the battle tests their shared steps: load a track, wait out the countdown, find riders and
 * their parts, move a bike and cross the finish. RideBattle has to come first, because the lookups
 * search the loaded scene by name. A failed lookup throws, so a broken set-up ends the test at
 * once with a message.
 */
#include "tests/game/battle/BattleRide.h"

#include <stdexcept>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/Layers.h"
#include "game/battle/BattleStart.h"
#include "game/battle/EnemyControl.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/Finish.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/Character.h"

namespace support {

void BattleRide::RideBattle(int track) {
    if (!game::StartBattleTrack(track)) throw std::runtime_error("no battle track " + std::to_string(track));
    Frame();  // the load
    Frame();  // the first frame of the ride
}

// The countdown takes four seconds; the extra 0.1 s carries the run past its end.
void BattleRide::Countdown() { Run(4.1f); }

engine::GameObject& BattleRide::Rider(std::string_view root) {
    engine::GameObject* rider = engine::GameObject::Find(root);
    if (!rider) throw std::runtime_error("no rider " + std::string(root));
    return *rider;
}

game::BikeAndCharacter& BattleRide::Unit(std::string_view root) {
    auto* unit = Rider(root).GetComponent<game::BikeAndCharacter>();
    if (!unit) throw std::runtime_error("no rider unit on " + std::string(root));
    return *unit;
}

game::EnemyControl& BattleRide::Control(std::string_view opponent) {
    auto* control = Rider(opponent).GetComponent<game::EnemyControl>();
    if (!control) throw std::runtime_error("no EnemyControl on " + std::string(opponent));
    return *control;
}

game::Finish& BattleRide::FinishLine() {
    engine::GameObject* line = engine::GameObject::Find(game::Finish::kObjectName);
    auto* finish = line ? line->GetComponent<game::Finish>() : nullptr;
    if (!finish) throw std::runtime_error("no finish line");
    return *finish;
}

// Changes x alone and does not reseat the character, which is enough for checks of the distance
// between bikes. PutOnGround is for a unit that is to ride on.
void BattleRide::PlaceBike(std::string_view root, float x) {
    engine::Transform& bike = Unit(root).Bike->transform();
    const engine::Vec3 at = bike.position();
    bike.SetPosition({x, at.y, at.z});
}

void BattleRide::PutOnGround(std::string_view root, float x) {
    game::BikeAndCharacter& unit = Unit(root);
    // Looks down from y 500 to y -500 on the default layer only, so bikes, which are on the player
    // and enemy layers, are not taken for ground.
    auto hit = engine::Physics2D::Raycast({x, 500}, {0, -1}, 1000, game::kDefaultLayerMask, false);
    if (!hit) throw std::runtime_error("no ground at x " + std::to_string(x));
    const float depth = Rider(root).transform().position().z;
    const engine::Vec3 at{x, hit->point.y + 1.5f, depth};
    // The character comes off before the move and is seated again after it. An opponent only gets
    // a new revive point here and relies on the reconnect to place it there; the player's bike is
    // moved by hand.
    unit.DisconnectCharacterFromBike(*unit.Bike, *unit.Character, false);
    if (unit.isEnemy) {
        unit.revivePoint = at;
    } else {
        unit.Bike->transform().SetPosition(at);
    }
    unit.ConnectCharacterToBike(*unit.Bike, *unit.Character);
}

void BattleRide::Cross(std::string_view root) {
    auto* frame = Unit(root).Bike->gameObject().GetComponent<engine::Collider2D>();
    if (!frame) throw std::runtime_error("no frame collider on " + std::string(root));
    // Calls the trigger itself with the bike's own collider, so the rider counts as crossing
    // without riding there.
    FinishLine().OnTriggerEnter2D(*frame);
}

}  // namespace support
