/*
 * Gives a hazard its own sound, which waits disabled until it is switched on and then follows the
 * distance to the player's bike. AddHazardSound pairs an audio source with a NearbySound on the
 * same object, and SwitchHazardSound finds that partner again to fetch a missing clip.
 */
#include "game/track/hazards/HazardSound.h"

#include <algorithm>
#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/MusicManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

void SwitchHazardSound(const engine::Handle<engine::AudioSource>& sound, bool on) {
    if (!sound) return;
    const bool play = on && GlobalValuesManager::soundOn;
    if (play && !sound->clip) {
        // The owner may carry several sounds, so the partner is matched by its source.
        for (NearbySound* nearby : sound->gameObject().GetComponents<NearbySound>()) {
            if (nearby->sound == sound) nearby->FetchClip();
        }
    }
    if (sound->enabled() != play) sound->SetEnabled(play);
}

void NearbySound::FetchClip() {
    MusicManager* music = MusicManager::instance;
    if (!sound || !music || clipIndex < 0) return;
    try {
        // If this throws, the clip stays null and the next switch-on tries again.
        sound->clip = music->Clip(clipIndex);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

engine::AudioSource& AddHazardSound(engine::GameObject& owner, int clipIndex, bool loop, float volume) {
    auto& source = owner.AddComponent<engine::AudioSource>();
    source.SetLoop(loop);
    source.SetVolume(0);
    source.playOnAwake = loop;
    source.SetEnabled(false);
    auto& nearby = owner.AddComponent<NearbySound>();
    nearby.sound = &source;
    nearby.clipIndex = clipIndex;
    nearby.volume = volume;
    return source;
}

void NearbySound::LateUpdate() {
    if (!sound || !sound->enabled()) return;
    const engine::Transform* bike = riders::PlayerBike();
    if (!bike) return;
    const float d = (bike->position() - transform().position()).Length();
    // At 33.5 m the factor is (55 - 33.5) / 43 = 0.5; the clamp holds it at 1 within 12 m and at 0
    // beyond 55 m.
    sound->SetVolume(volume * std::clamp((kFar - d) / (kFar - kNear), 0.0f, 1.0f));
}

}  // namespace game
