#include "content/audio/EventTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

// A scene without the players simply stays quiet.
void EventTest::RunSoundEvent() {
    engine::Log::Info("开始播放追逐音效");
    if (GlobalValuesManager::soundOn && runSound) runSound->SetEnabled(true);
}

void EventTest::AttackSoundEvent() {
    engine::Log::Info("开始播放攻击音效");
    if (GlobalValuesManager::soundOn && attackSound) attackSound->Play();
}

}  // namespace game
