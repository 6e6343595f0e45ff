#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "tests/game/flow/FlowRide.h"

namespace game {
class EnemyControl;
class Finish;
}  // namespace game

namespace support {

// A launched game riding a battle on a real track, its screens up; videos pay at once.
class BattleRide : public FlowRide {
protected:
    // Starts battle track `track` through the game's own way in and runs its first frame.
    void RideBattle(int track = 0);
    // Runs the countdown out (the opponents are let go).
    void Countdown();

    engine::GameObject& Rider(std::string_view root);
    game::BikeAndCharacter& Unit(std::string_view root);
    game::EnemyControl& Control(std::string_view opponent);
    game::Finish& FinishLine();
    // Puts a rider's bike at world x (on the spot's ground height is not looked for: y as it is).
    void PlaceBike(std::string_view root, float x);
    // Puts a rider (bike and rider) on the ground at world x, as a revive does.
    void PutOnGround(std::string_view root, float x);
    // The finish line is touched by this rider's bike frame.
    void Cross(std::string_view root);
};

}  // namespace support
