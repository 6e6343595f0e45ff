#pragma once

#include <string_view>

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Bike;
class HeadCollisonEven;
struct PlayerMotor;

// How hazards find the riders: the player's unit by its name in this mode, its parts by path, and
// an opponent from one of its colliders. Every lookup gives nullptr while the rider is missing.
namespace riders {

inline constexpr float kLookupRetrySeconds = 0.2f;

// "BikeAndCharacter" in battles, "BikeAndCharacter(Clone)" otherwise.
std::string_view PlayerUnitName();
engine::GameObject* PlayerUnit();
engine::Transform* PlayerBike();
// The bike of the player's unit (its BikeAndCharacter's), once the unit has it.
Bike* PlayerUnitBike();
// The bike component on PlayerBike and its motor speed, for the engine sound.
PlayerMotor PlayerBikeMotor();
engine::Transform* PlayerHead();
HeadCollisonEven* PlayerHeadCrash();

// "EnemyPurple", "EnemyBlue", "EnemyWhite" or "EnemyYellow": an opponent's root, and its key in
// the race order.
bool IsOpponentName(std::string_view name);

// The crash component of the opponent whose collider this is: its root lies two levels above and
// is named after one of the four opponents; anything else gives nullptr.
HeadCollisonEven* OpponentHeadCrash(const engine::Collider2D& collider);

}  // namespace riders
}  // namespace game
