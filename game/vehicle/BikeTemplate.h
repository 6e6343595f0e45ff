#pragma once

#include <memory>
#include <string_view>

#include "engine/physics/Layers.h"
#include "game/vehicle/BikeGeometry.h"

namespace engine {
class GameObject;
}

namespace game {

class Bike;
struct BikeConfig;

// The tag of the "Bike" object, whose frame colliders the track switches react to.
inline constexpr std::string_view kBikeTag = "bike";

// What the wheel sensors and the roll-over ray count as ground unless told otherwise.
engine::LayerMask DefaultGroundLayers();

// Builds the "Bike" child of a rider unit: the frame body with its two collider sets and the two
// wheel bodies on wheel joints (the back one driven), the wheel contact sensors, the centre-of-mass
// markers, swing arm, "MidPoint", particles and the inactive nitro flame, all on the given layer,
// with the Bike component and its StuntCounter wired to them. Everything wakes together when the
// build ends. Bikes share their tuning; without one the bike rides on the built-in tuning.
Bike& BuildBike(engine::GameObject& unit, const BikeGeometry& geometry, int layer,
                std::shared_ptr<const BikeConfig> config = nullptr,
                engine::LayerMask groundLayers = DefaultGroundLayers());

}  // namespace game
