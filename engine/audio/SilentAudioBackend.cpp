/*
 * Times voices by the engine clock, with no thread or timer of its own. A voice's position is
 * worked out when somebody asks: Live and LiveVoices call Advance, which adds the time since the
 * last look, and erase a voice whose pass is over. Queries declared const therefore change the
 * mutable map, and a pointer from Live holds only until its voice is erased.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {

double Clock() {
    Engine* engine = Engine::CurrentOrNull();
    // With no engine the clock stands at 0, so voices do not advance.
    return engine ? engine->time().unscaledTime : 0.0;
}

}  // namespace

VoiceId SilentAudioBackend::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
    const double now = Clock();
    if (recording_ == Recording::On) {
        plays_.push_back({clip ? clip->name : "", settings.volume, settings.pitch, settings.loop, settings.mute, now});
    }
    const VoiceId id = nextId_++;
    voices_[id] = Voice{clip, settings, 0, now};
    return id;
}

bool SilentAudioBackend::Advance(Voice& voice) const {
    const double now = Clock();
    const double length = voice.clip ? voice.clip->LengthSeconds() : 0;
    if (!voice.settings.paused) voice.position += (now - voice.lastClock) * std::max(0.0f, voice.settings.pitch);
    // Moved on even while paused, so that the pause is not added to the position after resuming.
    voice.lastClock = now;
    if (voice.position < length) return true;
    // A missing or zero-length clip ends even when looping, which also keeps fmod from dividing by
    // zero.
    if (!voice.settings.loop || length <= 0) return false;
    // Several passes may have gone by since the last look: position 5 in a 2 s clip becomes 1.
    voice.position = std::fmod(voice.position, length);
    return true;
}

SilentAudioBackend::Voice* SilentAudioBackend::Live(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    if (!Advance(it->second)) {
        voices_.erase(it);
        return nullptr;
    }
    return &it->second;
}

void SilentAudioBackend::Update(VoiceId id, const VoiceSettings& settings) {
    // Live first counts the time so far at the old pitch and pause state; the new settings apply
    // from now on.
    if (Voice* voice = Live(id)) voice->settings = settings;
}

void SilentAudioBackend::Stop(VoiceId id) { voices_.erase(id); }

bool SilentAudioBackend::IsPlaying(VoiceId id) const { return Live(id) != nullptr; }

std::optional<VoiceSettings> SilentAudioBackend::Settings(VoiceId id) const {
    if (Voice* voice = Live(id)) return voice->settings;
    return std::nullopt;
}

std::optional<std::string> SilentAudioBackend::ClipOf(VoiceId id) const {
    if (Voice* voice = Live(id)) return voice->clip ? voice->clip->name : "";
    return std::nullopt;
}

std::vector<VoiceId> SilentAudioBackend::LiveVoices() const {
    std::vector<VoiceId> live;
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (Advance(it->second)) {
            live.push_back(it->first);
            ++it;
        } else {
            it = voices_.erase(it);
        }
    }
    // The map has no order, but ids are handed out in rising order, so sorting them gives the
    // order of starting.
    std::sort(live.begin(), live.end());
    return live;
}

}  // namespace engine
