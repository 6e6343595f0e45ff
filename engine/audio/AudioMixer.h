#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Mixes voices into interleaved stereo float frames: pitch by resampling with linear
// interpolation, a gain ramp over each buffer so volume changes do not click, and a soft limit
// that keeps any sum of voices inside [-1, 1]. Not thread-safe; the device backend locks it.
class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr float kMaxPitch = 4;          // playback rate
    static constexpr float kLimiterKnee = 0.75f;   // output level where the soft limit starts
    static constexpr size_t kReservedVoices = 64;  // voices before the list grows

    explicit AudioMixer(int outputRate);

    VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings);
    void Update(VoiceId voice, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    size_t VoiceCount() const { return voices_.size(); }
    int OutputRate() const { return outputRate_; }

    // Writes frames × kChannels samples over out; voices whose last pass ended are dropped.
    void Mix(float* out, int frames);

    // Identity below the knee, then bends smoothly towards ±1 without reaching past it.
    static float Limit(float sample);

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        VoiceSettings settings;
        double position;  // in clip samples
        float gain;       // the gain the last buffer ended on
    };
    // Adds one voice into out; false once its last pass has ended.
    bool MixVoice(Voice& voice, float* out, int frames) const;

    int outputRate_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
