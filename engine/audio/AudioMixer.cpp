/*
 * Keeps a list of voices and sums them into stereo buffers. Start appends a voice, Update and Stop
 * find it by id, and Mix runs MixVoice over the list, packs the voices that go on to the front and
 * limits the sum. A voice is playing for as long as it is in the list, so one that ends inside a
 * buffer counts as playing until that Mix drops it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float TargetGain(const VoiceSettings& s) { return s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f); }

}  // namespace

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate) { voices_.reserve(kReservedVoices); }

VoiceId AudioMixer::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
    const VoiceId id = nextId_++;
    // The unsigned id wraps to 0 after its largest value, and 0 must stay free to mean no voice.
    if (nextId_ == kNoVoice) nextId_ = 1;
    // The gain starts at its target, so a new sound is not faded in over its first buffer.
    voices_.push_back({id, clip, settings, 0.0, TargetGain(settings)});
    return id;
}

void AudioMixer::Update(VoiceId id, const VoiceSettings& settings) {
    for (Voice& v : voices_) {
        if (v.id == id) v.settings = settings;
    }
}

void AudioMixer::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

float AudioMixer::Limit(float x) {
    const float a = std::fabs(x);
    if (a <= kLimiterKnee) return x;
    const float room = 1.0f - kLimiterKnee;
    // The slope at the knee is 1, so the curve joins the straight part without a corner. An input
    // of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94.
    const float bent = kLimiterKnee + room * std::tanh((a - kLimiterKnee) / room);
    return std::copysign(bent, x);
}

bool AudioMixer::MixVoice(Voice& v, float* out, int frames) const {
    if (!v.clip || v.clip->samples.empty() || v.clip->sampleRate <= 0) return false;
    const float target = TargetGain(v.settings);
    if (v.settings.paused) {
        // A paused voice adds nothing, so the gain can jump unheard; on resuming there is no ramp
        // from an old volume.
        v.gain = target;
        return true;
    }
    const std::vector<float>& s = v.clip->samples;
    const double n = static_cast<double>(s.size());
    // Clip samples per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz output steps by 0.5.
    // A negative pitch becomes 0 and holds the position.
    const double step = std::clamp(v.settings.pitch, 0.0f, kMaxPitch) * v.clip->sampleRate / outputRate_;
    const float startGain = v.gain;
    const float gainStep = (target - startGain) / static_cast<float>(frames);
    const bool loop = v.settings.loop;
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        const size_t index = static_cast<size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(index));
        const float s0 = s[index];
        // After the last sample a loop blends into its first one, and a single pass blends into
        // silence.
        const float s1 = index + 1 < s.size() ? s[index + 1] : (loop ? s[0] : 0.0f);
        const float value = (s0 + (s1 - s0) * frac) * (startGain + gainStep * static_cast<float>(i + 1));
        const size_t left = 2 * static_cast<size_t>(i);
        out[left] += value;
        out[left + 1] += value;
        pos += step;
        if (pos >= n) {
            if (!loop) return false;
            // One step can be longer than a very short clip, so a single subtraction of n might
            // not bring the position back in range.
            pos = std::fmod(pos, n);
        }
    }
    v.position = pos;
    v.gain = target;
    return true;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    // MixVoice divides by frames, so an empty buffer must not reach it.
    if (frames <= 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!MixVoice(voices_[i], out, frames)) continue;
        if (kept != i) voices_[kept] = std::move(voices_[i]);
        ++kept;
    }
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(kept), voices_.end());
    for (int i = 0; i < frames * kChannels; ++i) out[i] = Limit(out[i]);
}

}  // namespace engine
