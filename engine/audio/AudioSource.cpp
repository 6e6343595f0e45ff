/*
 * Keeps one settings record for the source and sends it to the backend on every change. Push
 * updates the main voice and the one-shots, whose settings are derived from the same record by
 * OneShotSettings. The backend is looked up on each call and not stored, while the voice ids are
 * kept here and may name sounds that have already ended.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::SetLoop(bool value) {
    settings_.loop = value;
    Push();
}

void AudioSource::SetVolume(float value) {
    settings_.volume = std::clamp(value, 0.0f, 1.0f);
    Push();
}

void AudioSource::SetPitch(float value) {
    settings_.pitch = value;
    Push();
}

void AudioSource::SetMute(bool value) {
    settings_.mute = value;
    Push();
}

VoiceSettings AudioSource::OneShotSettings(const OneShot& shot) const {
    VoiceSettings s = settings_;
    s.loop = false;
    // The source's volume scales the shot's own: 0.5 with a scale of 3 gives 1.5, which is clamped
    // to 1. Pitch, mute and pause carry over unchanged, so a shot started on a paused source waits
    // too.
    s.volume = std::clamp(settings_.volume * shot.volumeScale, 0.0f, 1.0f);
    return s;
}

void AudioSource::Push() {
    AudioBackend& backend = Audio::Backend();
    if (voice_ != kNoVoice) backend.Update(voice_, settings_);
    // Ended shots are forgotten first, so the loop below updates just those still playing.
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
    for (const OneShot& shot : oneShots_) backend.Update(shot.voice, OneShotSettings(shot));
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    AudioBackend& backend = Audio::Backend();
    if (voice_ != kNoVoice) backend.Stop(voice_);
    settings_.paused = false;
    voice_ = clip ? backend.Start(clip, settings_) : kNoVoice;
    // The new voice already has these settings; this releases one-shots that an earlier Pause was
    // holding.
    Push();
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::Backend();
    if (voice_ != kNoVoice) backend.Stop(voice_);
    // Without this reset a later Push or Stop would address a voice that is gone.
    voice_ = kNoVoice;
    for (const OneShot& shot : oneShots_) backend.Stop(shot.voice);
    oneShots_.clear();
    settings_.paused = false;
}

void AudioSource::Pause() {
    settings_.paused = true;
    Push();
}

void AudioSource::UnPause() {
    settings_.paused = false;
    Push();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // The settings depend on the scale alone, so the shot can be built before its voice exists.
    OneShot shot{kNoVoice, volumeScale};
    shot.voice = Audio::Backend().Start(oneShot, OneShotSettings(shot));
    oneShots_.push_back(shot);
}

bool AudioSource::isPlaying() const {
    return voice_ != kNoVoice && !settings_.paused && Audio::Backend().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
