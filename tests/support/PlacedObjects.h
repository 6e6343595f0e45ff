#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace game {
class LevelObjectKinds;
}

namespace support {

// An object of a level kind under parent at a local position, checked and built with its settings
// exactly as a level file's object is: the whole object exists before any of it wakes.
engine::GameObject& PlaceObject(const game::LevelObjectKinds& kinds, engine::GameObject& parent, std::string_view kind,
                                engine::Vec3 position, nlohmann::json settings = nlohmann::json::object(),
                                std::string name = "");

}  // namespace support
