#pragma once

#include <memory>
#include <mutex>

#include <SDL.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// Plays through the sound device: SDL's audio thread pulls buffers from the mixer, which it
// reaches only under the lock that every main-thread call also takes.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kOutputRate = 48000;   // Hz asked for; the device may choose another
    static constexpr int kBufferFrames = 1024;  // frames per device buffer (about 21 ms)

    // Nullptr, after one log line, when no device opens.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetSuspended(bool suspended) override;

private:
    SdlAudioBackend(SDL_AudioDeviceID device, int rate);
    static void Fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_;
    mutable std::mutex mutex_;
    AudioMixer mixer_;
};

}  // namespace engine
