/*
 * Switches the striking collider on when an attack starts and off when it ends, and at the end
 * also clears the path's pause flag.
 */
#include "game/track/EventTest.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/track/OrangutanPaths.h"

namespace game {

void EventTest::StartAttackEvent() {
    engine::Log::Info("开始攻击");
    if (selfCircleCOllider) selfCircleCOllider->SetEnabled(true);
}

void EventTest::AttackEventExit() {
    engine::Log::Info("攻击事件结束");
    // The two handles are tested apart, so an empty path does not keep the collider on.
    if (selfOrangutanPaths && selfOrangutanPaths->isPause) selfOrangutanPaths->isPause = false;
    if (selfCircleCOllider) selfCircleCOllider->SetEnabled(false);
}

}  // namespace game
