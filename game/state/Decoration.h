#pragma once

#include "engine/core/Component.h"
#include "game/state/LevelObjectKinds.h"

namespace game {

// Scenery placed by the level file.
class Decoration : public engine::Component {
public:
    DecorationSettings settings;
};

}  // namespace game
