#pragma once

#include "engine/core/Math.h"
#include "game/Layers.h"
#include "tests/support/EngineFixture.h"

namespace game {
class Bike;
class BikeAndCharacter;
}  // namespace game

namespace support {

inline constexpr float kRideHeight = 1.02f;  // the frame's height with the tyres just on the ground
inline constexpr float kGroundFrom = -100;   // m: where the flat ground starts
inline constexpr float kGroundTo = 2000;     // m: and ends

// In the current engine: the game's layer names, the rider unit templates and flat ground (layer 0, y = 0, from
// kGroundFrom to kGroundTo).
void PrepareRiderGround();
// The player's unit ("BikeAndCharacter(Clone)") from its template.
game::BikeAndCharacter& SpawnRider(float x = 0, float height = kRideHeight, float turnDegrees = 0);
// An opponent's unit ("EnemyBlue"), as a battle builds it.
game::BikeAndCharacter& SpawnOpponent(float x, float height = kRideHeight);
// A bike alone under a root of that name, without a rider.
game::Bike& SpawnBike(const char* rootName, float x, float height = kRideHeight, int layer = game::kPlayerLayer);

// Rider units from the real templates on flat ground, on real physics.
class RiderOnGround : public EngineFixture {
protected:
    RiderOnGround() { PrepareRiderGround(); }

    game::BikeAndCharacter& Spawn(float x = 0, float height = kRideHeight, float turnDegrees = 0) {
        return SpawnRider(x, height, turnDegrees);
    }
    game::BikeAndCharacter& SpawnOpponent(float x, float height = kRideHeight) {
        return support::SpawnOpponent(x, height);
    }
};

}  // namespace support
