/*
 * Answers animation events by switching the hazard's sounds and the strike collider. Handles left
 * unset are skipped.
 */
#include "game/track/hazards/EventTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/HazardSound.h"
#include "game/track/hazards/OrangutanPaths.h"

namespace game {

// A scene without the players simply stays quiet.
void EventTest::RunSoundEvent() {
    engine::Log::Info("开始播放追逐音效");
    SwitchHazardSound(runSound, true);
}

void EventTest::AttackSoundEvent() {
    engine::Log::Info("开始播放攻击音效");
    if (!GlobalValuesManager::soundOn || !attackSound) return;
    SwitchHazardSound(attackSound, true);
    attackSound->Play();
}

void EventTest::StartAttackEvent() {
    engine::Log::Info("开始攻击");
    if (selfCircleCOllider) selfCircleCOllider->SetEnabled(true);
}

// Ends what StartAttackEvent began: the hand's collider goes off again, and a pause on the paths
// is lifted. An animation that lacks this event would leave the hand live.
void EventTest::AttackEventExit() {
    engine::Log::Info("攻击事件结束");
    if (selfOrangutanPaths && selfOrangutanPaths->isPause) selfOrangutanPaths->isPause = false;
    if (selfCircleCOllider) selfCircleCOllider->SetEnabled(false);
}

}  // namespace game
