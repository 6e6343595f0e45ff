/*
 * Switches on the chosen bike's model: bike 3 shows entry 2, and a missing or empty entry shows
 * nothing.
 */
#include "game/state/GameBikeManager.h"

#include "engine/core/GameObject.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

void GameBikeManager::OnEnable() {
    size_t index = static_cast<size_t>(GlobalValuesManager::ClampBike(GlobalValuesManager::choseBike) - 1);
    if (index < bikeSkin.size() && bikeSkin[index]) bikeSkin[index]->SetActive(true);
}

}  // namespace game
