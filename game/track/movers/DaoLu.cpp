/*
 * Tests the wrap before moving, so the step that restarts the piece also scrolls it.
 */
#include "game/track/movers/DaoLu.h"

#include "engine/core/Transform.h"

namespace game {

void DaoLu::FixedUpdate() {
    engine::Transform& t = transform();
    if (t.localPosition().x <= kWrapAtX) t.SetLocalPosition({kRestartX, kRestartY, 0});
    t.Translate({-speed, 0, 0});
}

}  // namespace game
