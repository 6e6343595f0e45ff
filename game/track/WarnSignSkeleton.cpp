/*
 * Advances the animation clock by scaled frame time; nothing here wraps it.
 */
#include "game/track/WarnSignSkeleton.h"

#include "engine/core/Time.h"

namespace game {

void WarnSignSkeleton::Update() { animationTime += engine::Time::DeltaTime() * timeScale; }

}  // namespace game
