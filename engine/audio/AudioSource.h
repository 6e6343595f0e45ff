#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

// A player on a scene object: one clip with loop, volume, pitch and mute, plus one-shot extras.
// Changes reach the sound at once. Clearing the loop while it plays lets the current pass
// finish; muting keeps it running silently. Disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    // Starts playing each time the source is enabled (scene sounds that begin with their object).
    bool playOnAwake = false;

    bool loop() const { return settings_.loop; }
    void SetLoop(bool value);
    float volume() const { return settings_.volume; }
    void SetVolume(float value);  // clamped to 0..1
    float pitch() const { return settings_.pitch; }
    void SetPitch(float value);
    bool mute() const { return settings_.mute; }
    void SetMute(bool value);

    // From the beginning of clip, replacing what the source played before.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // An extra voice of another clip that the main clip neither stops nor restarts.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // The main clip is playing (paused counts as not playing).
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    void Push();
    VoiceSettings OneShotSettings(const OneShot& shot) const;

    VoiceSettings settings_;
    VoiceId voice_ = kNoVoice;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
