#pragma once

// The player's "Bike" as the track triggers find it: the rider unit is made after the level's own
// objects, so a trigger looks for it when enabled and again every 0.2 s until it is there.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// Fills `bikeTR` if it is empty and schedules the next look on `owner` under the name "FineBike".
// The chain ends on the first run that finds the handle already set.
void FineBike(engine::Component& owner, engine::Handle<engine::GameObject>& bikeTR);

}  // namespace game
