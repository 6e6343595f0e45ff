#include "game/vehicle/Explosion.h"

#include "engine/core/GameObject.h"

namespace game {

void Explosion::OnEnable() {
    // Shown again before it hid: the new burst gets its full time.
    CancelInvoke("Hide");
    Invoke("Hide", kShowSeconds, [this] { gameObject().SetActive(false); });
}

}  // namespace game
