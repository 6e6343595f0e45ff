/*
 * Swaps the whole bike for the broken one; repeated touches change nothing more.
 */
#include "game/track/hazards/StartBikeForBroke.h"

#include "engine/core/GameObject.h"

namespace game {

void StartBikeForBroke::Broke() {
    if (Bike) Bike->SetActive(false);
    if (BrokenBike) BrokenBike->SetActive(true);
}

}  // namespace game
