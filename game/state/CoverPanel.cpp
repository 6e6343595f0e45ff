/*
 * Hides its object half a second after it is enabled; enabling it again restarts the wait.
 */
#include "game/state/CoverPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void CoverPanel::OnEnable() {
    CancelInvoke("Close");
    Invoke("Close", kShowSeconds, [this] { Close(); });
}

void CoverPanel::Close() { gameObject().SetActive(false); }

}  // namespace game
