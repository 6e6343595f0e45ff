/*
 * Keeps the offset measured in Start: a leader at x 10 and a coach at 4 give 6, so a leader at 15
 * puts the coach at 9.
 */
#include "game/track/movers/CoachMoveTest.h"

#include "engine/core/GameObject.h"

namespace game {

void CoachMoveTest::Start() {
    if (otherObjectTR) offset = otherObjectTR->transform().position() - transform().position();
}

void CoachMoveTest::Update() {
    if (!otherObjectTR) return;
    const engine::Vec3 other = otherObjectTR->transform().position();
    transform().LookAt(other);
    transform().SetPosition(other - offset);
}

}  // namespace game
