/*
 * Renders sounds by summing them sample by sample into a Buffer. The Add functions turn start and
 * length from seconds into sample indices, shape a sine, oscillator or noise signal with an
 * envelope, in some cases filter it, and add the product, so sounds may overlap. Oscillator,
 * Filter and Noise carry state from one sample to the next, so an instance has to be stepped once
 * per sample of one signal. The passes over the whole buffer come after the last sound is added.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace game::synth {

// Twelve notes double the frequency: note 81 gives 440 * 2^(12/12) = 880 Hz, note 57 gives 220 Hz.
float NoteHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float Noise::Next() { return Uniform() * 2.0f - 1.0f; }

float Noise::Uniform() {
    // These shifts map only zero to zero, so a nonzero state never gets stuck there; the
    // constructor replaces a zero seed for that reason.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 /
    // 16777216 and never rounds up to 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

namespace {

// Smooths the jump of a saw or square at phase t (cycles) for a step of dt cycles per sample.
float PolyBlep(float t, float dt) {
    // Just after the jump the correction climbs from -1 to 0, just before it from 0 to 1. A saw at
    // phase 0 thus gives -1 - (-1) = 0, the middle of its jump. With dt = 0 neither branch is
    // taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0;
}

}  // namespace

float Oscillator::Next(float hz) {
    // At most half a cycle per sample, so the single subtraction below is enough to wrap the
    // phase.
    const float dt = std::min(hz / kSampleRate, 0.5f);
    float out = 0;
    switch (shape_) {
        case Shape::Sine: out = std::sin(kTwoPi * phase_); break;
        case Shape::Triangle: out = 1.0f - 4.0f * std::fabs(phase_ - 0.5f); break;
        case Shape::Saw: out = 2.0f * phase_ - 1.0f - PolyBlep(phase_, dt); break;
        case Shape::Square: {
            // The square also falls at phase 0.5. Shifting by half a cycle puts that edge at 0,
            // where PolyBlep expects it, and its correction takes the opposite sign.
            float half = phase_ + 0.5f;
            if (half >= 1.0f) half -= 1.0f;
            out = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, dt) - PolyBlep(half, dt);
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return out;
}

Filter::Out Filter::Process(float x, float cutoffHz, float q) {
    // The stored values start at -1, so a first call with a positive cutoff computes the
    // coefficients.
    if (cutoffHz != cutoff_ || q != q_) {
        cutoff_ = cutoffHz;
        q_ = q;
        // The clamp ends at 0.45 * 24000 = 10800 Hz, short of the pole that tan() has at half the
        // sample rate.
        const float g = std::tan(3.14159265f * std::clamp(cutoffHz, 10.0f, kSampleRate * 0.45f) / kSampleRate);
        k_ = 1.0f / std::max(q, 0.05f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // v1 is the band output and v2 the low one; high is what remains of the input. Both are worked
    // out from the old integrator states, so the states may only be updated afterwards.
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

float Decay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }

// The decay counts from the end of the attack, so the two parts meet at 1. An attack of 0 skips
// the ramp and its division.
float Pluck(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return Decay(t - attack, tau);
}

float Gate(float t, float length, float attack, float release) {
    if (t < 0 || t >= length) return 0;
    // The lower of rise and fall wins, so a note shorter than its release never reaches 1: length
    // 0.01 with release 0.02 and no attack starts at 0.5.
    float g = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    if (release > 0) g = std::min(g, (length - t) / release);
    return g;
}

Buffer::Buffer(float seconds, bool wrap) : samples_(At(seconds), 0.0f), wrap_(wrap) {}

void Buffer::Add(size_t index, float value) {
    // The modulo also brings back an index several lengths past the end: with 24000 samples, 48010
    // lands on 10. The check for an empty buffer keeps it from dividing by zero.
    if (index >= samples_.size()) {
        if (!wrap_ || samples_.empty()) return;
        index %= samples_.size();
    }
    samples_[index] += value;
}

// Shifts every sample, which can change the peak and lift the ends off zero, so run it before
// Normalize and FadeEdges.
void Buffer::RemoveOffset() {
    if (samples_.empty()) return;
    double sum = 0;
    for (float s : samples_) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(samples_.size()));
    for (float& s : samples_) s -= mean;
}

void Buffer::Normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer stays as it is, since scaling it would divide by zero.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : samples_) s *= scale;
}

void Buffer::FadeEdges(float inSeconds, float outSeconds) {
    const size_t n = samples_.size();
    // A fade longer than the clip is cut to the clip's length. The outermost samples are
    // multiplied by exactly 0; a fade of no samples skips its loop and the division.
    const size_t in = std::min(n, At(inSeconds));
    const size_t out = std::min(n, At(outSeconds));
    for (size_t i = 0; i < in; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) samples_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void AddNote(Buffer& buffer, float start, float length, float note, const Voice& voice) {
    constexpr float kRelease = 0.02f;  // s, cuts the tail without a click
    Oscillator osc(voice.shape);
    Oscillator vibrato(Shape::Sine);
    Filter filter;
    constexpr float kSemitone = 0.0577623f;  // ln 2 / 12: a small bend in semitones as a rate factor
    const float hz = NoteHz(note);
    const size_t first = Buffer::At(start);
    const size_t count = Buffer::At(length);
    // The decay runs as a running product rather than an exp() per sample.
    const float fall = std::exp(-1.0f / (voice.decay * kSampleRate));
    // With a decay of 0.3 s, fall is exp(-1/7200), so 7200 samples bring the level down to 1/e.
    float decay = 1;
    for (size_t i = 0; i < count; ++i) {
        const float t = Buffer::Seconds(i);
        const float bend = voice.vibratoDepth > 0 ? vibrato.Next(voice.vibratoHz) * voice.vibratoDepth : 0.0f;
        const float x = osc.Next(hz * (1.0f + bend * kSemitone));
        // The product starts falling only once the attack is over, so the decay begins near 1
        // however long the attack was.
        float env = t < voice.attack ? t / voice.attack : (decay *= fall);
        env *= Gate(t, length, 0, kRelease);
        buffer.Add(first + i, filter.Process(x, voice.cutoffHz, voice.q).low * env * voice.gain);
    }
}

}  // namespace game::synth

namespace game::synth {

void AddThump(Buffer& buffer, float start, float fromHz, float toHz, float sweepTau, float decayTau, float gain) {
    const size_t first = Buffer::At(start);
    // After seven time constants the level is e^-7, about 0.001, so the thump can stop without a
    // release.
    const size_t count = Buffer::At(decayTau * 7);
    constexpr float kAttack = 0.002f;  // s
    // Running products instead of an exp() per sample.
    const float sweepFall = std::exp(-1.0f / (sweepTau * kSampleRate));
    const float fall = std::exp(-1.0f / (decayTau * kSampleRate));
    float sweep = 1, level = 1, phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = Buffer::Seconds(i);
        // Summing the frequency per sample keeps the wave continuous while the pitch moves. From
        // 150 to 50 Hz, it stands near 87 Hz after one sweepTau.
        phase += (toHz + (fromHz - toHz) * sweep) / kSampleRate;
        sweep *= sweepFall;
        const float env = t < kAttack ? t / kAttack : (level *= fall);
        buffer.Add(first + i, std::sin(kTwoPi * phase) * env * gain);
    }
}

void AddNoiseBurst(Buffer& buffer, float start, float length, Noise& noise, Band band, float cutoffHz, float q,
                   float decayTau, float gain) {
    const size_t first = Buffer::At(start);
    const size_t count = Buffer::At(length);
    Filter filter;
    for (size_t i = 0; i < count; ++i) {
        const float t = Buffer::Seconds(i);
        // The generator belongs to the caller and moves on with each sample, so the order of
        // bursts sharing it decides what each one sounds like.
        const Filter::Out f = filter.Process(noise.Next(), cutoffHz, q);
        const float x = band == Band::Low ? f.low : band == Band::Band ? f.band : f.high;
        buffer.Add(first + i, x * Pluck(t, 0.001f, decayTau) * Gate(t, length, 0, 0.01f) * gain);
    }
}

void AddBell(Buffer& buffer, float start, float length, float hz, float decayTau, float gain) {
    static constexpr struct {
        float ratio, level, decay;
    } kPartials[] = {{1.0f, 1.0f, 1.0f}, {2.76f, 0.45f, 0.5f}, {5.40f, 0.22f, 0.25f}, {8.93f, 0.1f, 0.12f}};
    const size_t first = Buffer::At(start);
    const size_t count = Buffer::At(length);
    for (const auto& p : kPartials) {
        const float f = hz * p.ratio;
        // Partials near or above half the sample rate would fold back as false tones. At 1500 Hz
        // the last one (13395 Hz) is left out and the third (8100 Hz) stays.
        if (f >= kSampleRate * 0.45f) continue;
        for (size_t i = 0; i < count; ++i) {
            const float t = Buffer::Seconds(i);
            buffer.Add(first + i, std::sin(kTwoPi * f * t) * p.level * Pluck(t, 0.001f, decayTau * p.decay) *
                                      Gate(t, length, 0, 0.01f) * gain);
        }
    }
}

}  // namespace game::synth
