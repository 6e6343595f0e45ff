/*
 * Copies the rider model's visibility, hidden parents included, to the flame, switching only on
 * change.
 */
#include "game/frontend/FirePrize.h"

#include "engine/core/GameObject.h"

namespace game {

void FirePrize::Update() {
    if (!fire_14) return;
    const bool shown = Character_14 && Character_14->activeInHierarchy();
    if (fire_14->activeSelf() != shown) fire_14->SetActive(shown);
}

}  // namespace game
