#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/state/LevelFile.h"

namespace game {

// On the root of an instantiated level: the file it was built from.
class LevelInfo : public engine::Component {
public:
    std::shared_ptr<const LevelData> data;
};

}  // namespace game
