#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Small sound-synthesis kit for the generated clips: oscillators, noise, envelopes, filters
// and a sample buffer that can wrap its end into its start for seamless loops.
namespace game::synth {

inline constexpr int kSampleRate = 24000;  // Hz of every generated clip
inline constexpr float kTwoPi = 6.28318530718f;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float note);

// Deterministic white noise (xorshift32).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next();     // in [-1, 1)
    float Uniform();  // in [0, 1)

private:
    std::uint32_t state_;
};

enum class Shape { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator; saw and square are band-limited (polyBLEP) so that high notes
// and the resampled engine do not alias harshly.
class Oscillator {
public:
    explicit Oscillator(Shape shape, float phase = 0) : shape_(shape), phase_(phase) {}
    float Next(float hz);

private:
    Shape shape_;
    float phase_;  // cycles, 0..1
};

// State-variable filter (trapezoidal): low-, band- and high-pass from one state.
class Filter {
public:
    struct Out {
        float low, band, high;
    };
    // cutoff in Hz, resonance q > 0 (0.707 flat, higher rings).
    Out Process(float x, float cutoffHz, float q);

private:
    float ic1_ = 0, ic2_ = 0;
    // Coefficients of the last cutoff and resonance, kept because tan() is dear per sample.
    float cutoff_ = -1, q_ = -1, k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
};

// Exponential decay from 1 with time constant tau seconds.
float Decay(float t, float tau);
// Linear attack to 1 over attack seconds, then exponential decay with tau (seconds).
float Pluck(float t, float attack, float tau);
// Attack, hold at 1, release over the last release seconds of a note of length seconds.
float Gate(float t, float length, float attack, float release);

// A clip being built: samples at kSampleRate; with wrap on, writes past the end continue at the
// start, so a loop's tails overlap its beginning and the seam is inaudible.
class Buffer {
public:
    Buffer(float seconds, bool wrap);
    size_t Size() const { return samples_.size(); }
    static size_t At(float seconds) { return static_cast<size_t>(seconds * kSampleRate + 0.5f); }
    static float Seconds(size_t index) { return static_cast<float>(index) / kSampleRate; }
    // Adds value at index; beyond the end it wraps or is dropped.
    void Add(size_t index, float value);
    float& operator[](size_t index) { return samples_[index]; }
    // Takes away the average, so that the firings' one-sided pulses do not thump when the volume moves.
    void RemoveOffset();
    // Scales so that the loudest sample reaches peak.
    void Normalize(float peak);
    // Short linear fades at both ends so one-shots start and stop without a click.
    void FadeEdges(float inSeconds, float outSeconds);
    std::vector<float> Take() { return std::move(samples_); }

private:
    std::vector<float> samples_;
    bool wrap_;
};

// A pitched note: oscillator through a low-pass, shaped by a pluck envelope.
struct Voice {
    Shape shape = Shape::Sine;
    float attack = 0.005f;  // s
    float decay = 0.3f;     // s, time constant
    float cutoffHz = 8000;  // low-pass
    float q = 0.707f;
    float gain = 1;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // semitones
};
// Adds a note of length seconds (its envelope is cut with a short release at the end).
void AddNote(Buffer& buffer, float start, float length, float note, const Voice& voice);

}  // namespace game::synth

namespace game::synth {

// A sine whose pitch falls exponentially from fromHz to toHz (time constant sweepTau), decaying
// with decayTau: kicks, thumps, heartbeats.
void AddThump(Buffer& buffer, float start, float fromHz, float toHz, float sweepTau, float decayTau, float gain);

enum class Band { Low, Band, High };
// Noise through one filter, decaying with decayTau after a 1 ms attack, for length seconds.
void AddNoiseBurst(Buffer& buffer, float start, float length, Noise& noise, Band band, float cutoffHz, float q,
                   float decayTau, float gain);

// Inharmonic partials with their own decays: bells and dings.
void AddBell(Buffer& buffer, float start, float length, float hz, float decayTau, float gain);

}  // namespace game::synth
