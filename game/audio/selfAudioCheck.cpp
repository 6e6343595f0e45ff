/*
 * Polls the sound switch every frame and changes only the volume, so a silenced clip keeps playing
 * unheard.
 */
#include "game/audio/selfAudioCheck.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

void selfAudioCheck::Start() { player = gameObject().GetComponent<engine::AudioSource>(); }

void selfAudioCheck::Update() {
    if (player) player->SetVolume(GlobalValuesManager::soundOn ? 1.0f : 0.0f);
}

}  // namespace game
