#include "content/audio/GameClips.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/audio/Synth.h"

namespace game {
namespace {

using namespace synth;

constexpr float kPeak = 0.8f;  // level every one-shot is normalised to

// ---- music: eight bars of I-vi-IV-V at 120 beats a minute, looping ----

constexpr float kBeat = 0.5f;  // s
constexpr int kBars = 8;
constexpr float kBar = 4 * kBeat;
constexpr float kMusicSeconds = kBars * kBar;

struct Chord {
    float root;  // MIDI note of the bass
    std::array<float, 3> tones;
};
constexpr Chord kProgression[] = {{36, {60, 64, 67}}, {33, {57, 60, 64}}, {29, {57, 60, 65}}, {31, {55, 59, 62}}};
// Quarter-note melody of the last four bars.
constexpr float kMelody[16] = {76, 79, 76, 74, 72, 76, 81, 79, 77, 81, 79, 77, 74, 76, 74, 71};

void AddKick(Buffer& b, float at) { AddThump(b, at, 120, 45, 0.03f, 0.12f, 0.9f); }

void AddSnare(Buffer& b, float at, Noise& noise) {
    AddNoiseBurst(b, at, 0.2f, noise, Band::Band, 1800, 0.9f, 0.06f, 0.5f);
    AddThump(b, at, 220, 180, 0.02f, 0.05f, 0.25f);
}

void AddHat(Buffer& b, float at, Noise& noise, float gain) {
    AddNoiseBurst(b, at, 0.06f, noise, Band::High, 7000, 0.7f, 0.015f, gain);
}

// The first four bars (pad, bass, drums) repeat; the arpeggio climbs an octave and the melody
// joins in the second half.
Buffer Music() {
    constexpr int kSectionBars = 4;
    Buffer section(kSectionBars * kBar, true);
    Noise noise(101);
    const Voice pad{Shape::Saw, 0.25f, 3.0f, 1100, 0.8f, 0.07f};
    const Voice bass{Shape::Triangle, 0.005f, 0.35f, 900, 0.9f, 0.45f};
    const Voice arp{Shape::Square, 0.002f, 0.12f, 2600, 1.0f, 0.08f};
    const Voice lead{Shape::Triangle, 0.02f, 0.5f, 3000, 0.8f, 0.22f, 5.0f, 0.12f};
    constexpr int kArpOrder[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    constexpr float kBassSteps[4][2] = {{0, 0}, {1.5f, 0}, {2, 7}, {3, 12}};  // beat, interval
    for (int bar = 0; bar < kSectionBars; ++bar) {
        const Chord& chord = kProgression[bar];
        const float t0 = static_cast<float>(bar) * kBar;
        // The pad rings a little into the next bar; the wrap carries the last bar's tail to the start.
        for (float tone : chord.tones) AddNote(section, t0, kBar + 0.3f, tone, pad);
        for (const auto& step : kBassSteps)
            AddNote(section, t0 + step[0] * kBeat, kBeat * 0.9f, chord.root + step[1], bass);
        for (int beat = 0; beat < 4; ++beat) {
            const float t = t0 + static_cast<float>(beat) * kBeat;
            if (beat % 2 == 0) {
                AddKick(section, t);
            } else {
                AddSnare(section, t, noise);
            }
            AddHat(section, t, noise, 0.12f);
            AddHat(section, t + kBeat / 2, noise, 0.07f);
        }
    }
    Buffer b(kMusicSeconds, true);
    for (size_t i = 0; i < b.Size(); ++i) b[i] = section[i % section.Size()];
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[bar % 4];
        const float t0 = static_cast<float>(bar) * kBar;
        const float octave = bar >= kSectionBars ? 12.0f : 0.0f;
        for (int i = 0; i < 8; ++i)
            AddNote(b, t0 + static_cast<float>(i) * kBeat / 2, kBeat * 0.6f, chord.tones[kArpOrder[i]] + octave, arp);
        if (bar < kSectionBars) continue;
        for (int beat = 0; beat < 4; ++beat) {
            const float note = kMelody[(bar - kSectionBars) * 4 + beat];
            AddNote(b, t0 + static_cast<float>(beat) * kBeat, kBeat * 0.95f, note, lead);
        }
    }
    b.Normalize(0.7f);
    return b;
}

// ---- the engine: a V-twin's uneven pairs of firings through exhaust resonances ----

constexpr float kEngineLoopSeconds = 1;
constexpr float kEngineIdleCycleHz = 27;      // firing pairs per second at pitch 1 (a whole number per loop)
constexpr float kEngineSecondFiring = 0.42f;  // of a cycle: the uneven gap of the twin

// The exhaust and frame resonances that colour the firings.
struct EngineTone {
    Filter body, exhaust, air;
    float Next(float excitation) {
        const float low = body.Process(excitation, 160, 2.2f).band;
        const float mid = exhaust.Process(excitation, 650, 1.6f).band;
        const float top = air.Process(excitation, 2400, 0.7f).low;
        return low * 0.9f + mid * 0.5f + top * 0.12f;
    }
};

// Firings at cycleHz(t) firing pairs per second: a sharp pulse per firing with a noisy edge.
std::vector<float> EngineExcitation(size_t samples, const std::function<float(float)>& cycleHz, std::uint32_t seed) {
    std::vector<float> e(samples, 0.0f);
    Noise noise(seed);
    float phase = 0;  // cycles
    int lastFiring = -1;
    float firingStart = -1, firingLevel = 1;
    for (size_t i = 0; i < samples; ++i) {
        const float t = Buffer::Seconds(i);
        const float inCycle = phase - std::floor(phase);
        const int firing = static_cast<int>(std::floor(phase)) * 2 + (inCycle >= kEngineSecondFiring ? 1 : 0);
        phase += cycleHz(t) / kSampleRate;
        // The first sample fires too: a loop's start is the firing that follows its last cycle.
        if (firing != lastFiring) {
            firingStart = t;
            firingLevel = 0.85f + 0.3f * noise.Uniform();
        }
        lastFiring = firing;
        if (firingStart >= 0) {
            const float since = t - firingStart;
            e[i] = firingLevel *
                   (Decay(since, 0.0035f) * (1.0f + 0.6f * noise.Next()) + 0.15f * noise.Next() * Decay(since, 0.012f));
        }
    }
    return e;
}

Buffer EngineLoop() {
    Buffer b(kEngineLoopSeconds, false);
    const std::vector<float> e = EngineExcitation(
        b.Size(), [](float) { return kEngineIdleCycleHz; }, 505);
    // Two passes through the filters: the second starts from the state the loop ends in, so the seam is clean.
    EngineTone tone;
    for (float x : e) tone.Next(x);
    for (size_t i = 0; i < b.Size(); ++i) b[i] = tone.Next(e[i]);
    b.RemoveOffset();
    b.Normalize(0.9f);
    return b;
}

Buffer EngineStart() {
    constexpr float kLength = 2.2f;
    Buffer b(kLength, false);
    // Cranking, then it catches, revs and settles to idle.
    auto cycleHz = [](float t) {
        if (t < 0.55f) return 0.0f;
        if (t < 0.9f) return 20 + (t - 0.55f) / 0.35f * 30;
        return kEngineIdleCycleHz + 23 * Decay(t - 0.9f, 0.25f);
    };
    const std::vector<float> e = EngineExcitation(b.Size(), cycleHz, 523);
    EngineTone tone;
    Oscillator starter(Shape::Square);
    Filter starterFilter;
    Noise noise(524);
    for (size_t i = 0; i < b.Size(); ++i) {
        const float t = Buffer::Seconds(i);
        float x = tone.Next(e[i]);
        if (t < 0.6f) {
            // The starter motor's whine, chopped by the compression strokes.
            const float chop = 0.55f + 0.45f * std::sin(kTwoPi * 9 * t);
            x += starterFilter.Process(starter.Next(190 + 40 * t) + 0.3f * noise.Next(), 900, 1.2f).low * chop * 0.35f *
                 Gate(t, 0.6f, 0.03f, 0.08f);
        }
        b[i] = x;
    }
    b.RemoveOffset();
    b.FadeEdges(0.005f, 0.4f);
    b.Normalize(kPeak);
    return b;
}

// ---- short effects ----

Buffer Click() {
    Buffer b(0.05f, false);
    Noise noise(11);
    AddBell(b, 0, 0.05f, 1500, 0.012f, 0.8f);
    AddNoiseBurst(b, 0, 0.02f, noise, Band::High, 5000, 0.7f, 0.003f, 0.5f);
    b.Normalize(kPeak);
    return b;
}

Buffer Tick() {
    Buffer b(1, true);
    Noise noise(22);
    for (auto [at, hz] : {std::pair{0.0f, 2000.0f}, std::pair{0.5f, 1400.0f}}) {
        AddBell(b, at, 0.08f, hz, 0.02f, 0.7f);
        AddNoiseBurst(b, at, 0.03f, noise, Band::Band, hz * 1.5f, 2, 0.006f, 0.5f);
    }
    b.Normalize(kPeak);
    return b;
}

Buffer Chime() {
    Buffer b(0.7f, false);
    AddBell(b, 0, 0.7f, NoteHz(79), 0.35f, 1);
    b.Normalize(0.6f);
    return b;
}

Buffer Fail() {
    Buffer b(2.0f, false);
    const Voice horn{Shape::Saw, 0.03f, 1.5f, 1300, 2.0f, 1, 5.5f, 0.0f};
    Voice last = horn;
    last.vibratoDepth = 0.25f;
    AddNote(b, 0.0f, 0.36f, 67, horn);
    AddNote(b, 0.38f, 0.36f, 66, horn);
    AddNote(b, 0.76f, 0.36f, 65, horn);
    AddNote(b, 1.14f, 0.86f, 64, last);
    b.Normalize(kPeak);
    return b;
}

Buffer Star() {
    Buffer b(1.0f, false);
    AddBell(b, 0, 1.0f, NoteHz(88), 0.5f, 1);
    AddBell(b, 0.06f, 0.94f, NoteHz(95), 0.3f, 0.35f);
    b.Normalize(kPeak);
    return b;
}

Buffer TimeOver() {
    Buffer b(1.4f, false);
    const Voice beep{Shape::Square, 0.004f, 2.0f, 3000, 0.8f, 1};
    for (int i = 0; i < 3; ++i) {
        AddNote(b, static_cast<float>(i) * 0.3f, 0.14f, 81, beep);
        AddNote(b, static_cast<float>(i) * 0.3f + 0.15f, 0.14f, 76, beep);
    }
    AddNote(b, 0.95f, 0.45f, 69, beep);
    b.Normalize(kPeak);
    return b;
}

Buffer Win() {
    Buffer b(1.8f, false);
    const Voice brass{Shape::Saw, 0.01f, 0.6f, 2600, 1.2f, 0.8f, 5, 0.05f};
    constexpr float kArp[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) AddNote(b, static_cast<float>(i) * 0.12f, 0.14f, kArp[i], brass);
    Voice held = brass;
    held.decay = 1.2f;
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) AddNote(b, 0.5f, 1.3f, n, held);
    AddBell(b, 0.5f, 1.2f, NoteHz(96), 0.4f, 0.25f);
    b.Normalize(kPeak);
    return b;
}

Buffer Crash(std::uint32_t seed, float cutoffHz, float thumpHz) {
    Buffer b(1.0f, false);
    Noise noise(seed);
    AddThump(b, 0, thumpHz, 35, 0.04f, 0.12f, 1);
    AddNoiseBurst(b, 0, 0.8f, noise, Band::Low, cutoffHz, 0.8f, 0.15f, 1.1f);
    // Debris: small parts clattering after the hit.
    for (int i = 0; i < 9; ++i) {
        const float at = 0.05f + 0.6f * noise.Uniform() * noise.Uniform();
        AddNoiseBurst(b, at, 0.05f, noise, Band::Band, 2000 + 3000 * noise.Uniform(), 4, 0.01f, 0.5f * (1 - at));
    }
    b.FadeEdges(0.001f, 0.1f);
    b.Normalize(kPeak);
    return b;
}

// A whoosh of band-passed noise sweeping between two frequencies, with a two-note chime on top.
Buffer Flip(float fromHz, float toHz, float chimeA, float chimeB, std::uint32_t seed) {
    Buffer b(0.8f, false);
    Noise noise(seed);
    Filter filter;
    for (size_t i = 0; i < Buffer::At(0.5f); ++i) {
        const float t = Buffer::Seconds(i);
        const float hz = fromHz * std::pow(toHz / fromHz, t / 0.5f);
        b[i] += filter.Process(noise.Next(), hz, 2.5f).band * std::sin(3.14159f * t / 0.5f) * 0.9f;
    }
    const Voice chime{Shape::Triangle, 0.003f, 0.2f, 6000, 0.7f, 0.5f};
    AddNote(b, 0.25f, 0.2f, chimeA, chime);
    AddNote(b, 0.37f, 0.43f, chimeB, chime);
    b.Normalize(kPeak);
    return b;
}

Buffer Air() {
    Buffer b(1.2f, false);
    Noise noise(13);
    Filter filter, whistle;
    for (size_t i = 0; i < b.Size(); ++i) {
        const float t = Buffer::Seconds(i);
        const float x = noise.Next();
        const float hz = 700 + 500 * t + 120 * std::sin(kTwoPi * 1.7f * t);
        b[i] = (filter.Process(x, hz, 1.4f).band + 0.3f * whistle.Process(x, hz * 2.2f, 9).band) *
               Gate(t, 1.2f, 0.25f, 0.5f);
    }
    b.Normalize(0.6f);
    return b;
}

// A loop of filtered noise, run twice round the loop so the filters have settled at the seam.
template <typename Sample>
void LoopedNoise(Buffer& b, Sample sample) {
    for (size_t i = 0; i < b.Size(); ++i) sample(i);
    for (size_t i = 0; i < b.Size(); ++i) b[i] += sample(i);
}

// The same noise for both rounds of a loop.
std::vector<float> NoiseSamples(size_t count, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> source(count);
    for (float& v : source) v = noise.Next();
    return source;
}

Buffer Brake() {
    constexpr float kLength = 0.8f;
    Buffer b(kLength, false);
    const std::vector<float> source = NoiseSamples(b.Size(), 14);
    // Wobbles that repeat a whole number of times per loop.
    Filter squeal, body;
    LoopedNoise(b, [&](size_t i) {
        const float t = Buffer::Seconds(i);
        const float wobble = std::sin(kTwoPi * t * 5 / kLength);
        const float shake = 0.75f + 0.25f * std::sin(kTwoPi * t * 17 / kLength);
        return (squeal.Process(source[i], 2500 + 300 * wobble, 7).band + 0.35f * body.Process(source[i], 700, 1).band) *
               shake;
    });
    b.Normalize(0.7f);
    return b;
}

Buffer Heartbeat() {
    Buffer b(0.8f, true);
    AddThump(b, 0, 75, 45, 0.05f, 0.07f, 1);
    AddThump(b, 0.28f, 70, 42, 0.05f, 0.06f, 0.65f);
    b.Normalize(kPeak);
    return b;
}

Buffer Reveal() {
    Buffer b(0.7f, false);
    Noise noise(16);
    Oscillator sweep(Shape::Sine);
    for (size_t i = 0; i < Buffer::At(0.25f); ++i) {
        const float t = Buffer::Seconds(i);
        b[i] += sweep.Next(600 * std::pow(3.0f, t / 0.25f)) * (t / 0.25f) * 0.4f;
    }
    AddNoiseBurst(b, 0.25f, 0.1f, noise, Band::Band, 1500, 1, 0.02f, 0.8f);
    AddBell(b, 0.25f, 0.45f, NoteHz(84), 0.2f, 0.5f);
    b.Normalize(kPeak);
    return b;
}

Buffer CoinCounting() {
    Buffer b(0.5f, true);
    const Voice blip{Shape::Square, 0.001f, 0.025f, 5000, 0.8f, 1};
    for (int i = 0; i < 6; ++i) AddNote(b, static_cast<float>(i) / 12, 0.07f, i % 2 ? 96.0f : 91.0f, blip);
    b.Normalize(0.6f);
    return b;
}

Buffer Countdown() {
    Buffer b(4.0f, false);
    const Voice beep{Shape::Square, 0.003f, 0.15f, 2500, 0.8f, 0.6f};
    for (int i = 0; i < 3; ++i) {
        AddNote(b, static_cast<float>(i), 0.25f, 79, beep);
        AddBell(b, static_cast<float>(i), 0.3f, NoteHz(79), 0.1f, 0.4f);
    }
    Voice go = beep;
    go.decay = 0.5f;
    AddNote(b, 3, 0.7f, 91, go);
    AddBell(b, 3, 0.9f, NoteHz(91), 0.3f, 0.4f);
    b.Normalize(kPeak);
    return b;
}

Buffer Spin() {
    Buffer b(4.0f, false);
    Noise noise(20);
    // Ratchet clicks that slow down as the wheel does.
    for (float t = 0, gap = 0.04f; t < 3.8f; t += gap, gap *= 1.045f) {
        AddNoiseBurst(b, t, 0.02f, noise, Band::Band, 3500, 3, 0.004f, 0.7f);
        AddBell(b, t, 0.03f, 1200, 0.006f, 0.4f);
    }
    b.Normalize(0.7f);
    return b;
}

Buffer Coins() {
    Buffer b(0.8f, false);
    const Voice ding{Shape::Square, 0.002f, 0.25f, 4500, 0.8f, 0.6f};
    AddNote(b, 0, 0.09f, 83, ding);
    AddNote(b, 0.08f, 0.7f, 88, ding);
    AddBell(b, 0.08f, 0.7f, NoteHz(88), 0.25f, 0.5f);
    b.Normalize(kPeak);
    return b;
}

Buffer SpeedUp() {
    constexpr float kLength = 1.3f;
    Buffer b(kLength, false);
    Noise noise(22);
    Filter whoosh, roar;
    Oscillator saw(Shape::Saw);
    for (size_t i = 0; i < b.Size(); ++i) {
        const float t = Buffer::Seconds(i);
        const float rise = std::min(1.0f, t / 0.6f);
        const float env = Pluck(t, 0.04f, 0.5f);
        const float air = whoosh.Process(noise.Next(), 300 * std::pow(14.0f, rise), 2).band;
        const float jet = roar.Process(saw.Next(90 + 280 * rise), 1400, 1.5f).low;
        b[i] = (air + 0.45f * jet) * env;
    }
    AddThump(b, 0, 90, 40, 0.05f, 0.15f, 0.8f);
    b.FadeEdges(0.002f, 0.15f);
    b.Normalize(kPeak);
    return b;
}

Buffer Landing() {
    Buffer b(0.5f, false);
    Noise noise(24);
    AddThump(b, 0, 100, 40, 0.03f, 0.09f, 1);
    AddNoiseBurst(b, 0, 0.3f, noise, Band::Low, 600, 0.8f, 0.05f, 0.8f);
    AddNoiseBurst(b, 0.02f, 0.2f, noise, Band::Band, 1800, 8, 0.04f, 0.5f);
    b.FadeEdges(0.001f, 0.05f);
    b.Normalize(kPeak);
    return b;
}

Buffer Cheer() {
    constexpr float kLength = 2.6f;
    Buffer b(kLength, false);
    Noise noise(25);
    // Voices: noise through vowel formants, each swelling at its own slow rate.
    constexpr float kFormants[] = {500, 850, 1300, 2500};
    for (int voice = 0; voice < 8; ++voice) {
        Filter f;
        const float formant = kFormants[voice % 4] * (0.9f + 0.2f * noise.Uniform());
        const float rate = 1.5f + 3 * noise.Uniform();
        const float phase = noise.Uniform();
        for (size_t i = 0; i < b.Size(); ++i) {
            const float t = Buffer::Seconds(i);
            const float swell = 0.6f + 0.4f * std::sin(kTwoPi * (rate * t + phase));
            b[i] += f.Process(noise.Next(), formant, 3).band * swell * 0.5f;
        }
    }
    // Claps, thinning out, and two whistles.
    for (float t = 0.05f; t < kLength - 0.3f; t += 0.02f + 0.05f * noise.Uniform() * (1 + t)) {
        AddNoiseBurst(b, t, 0.03f, noise, Band::High, 1800, 1, 0.006f, 0.6f);
    }
    for (auto [at, hz] : {std::pair{0.3f, 1900.0f}, std::pair{1.1f, 2300.0f}}) {
        Oscillator whistle(Shape::Sine);
        for (size_t i = 0; i < Buffer::At(0.5f); ++i) {
            const float t = Buffer::Seconds(i);
            b.Add(Buffer::At(at) + i, whistle.Next(hz + 600 * t) * Gate(t, 0.5f, 0.05f, 0.15f) * 0.25f);
        }
    }
    for (size_t i = 0; i < b.Size(); ++i) b[i] *= Gate(Buffer::Seconds(i), kLength, 0.3f, 1.0f);
    b.Normalize(kPeak);
    return b;
}

Buffer Explosion() {
    constexpr float kLength = 1.8f;
    Buffer b(kLength, false);
    Noise noise(26);
    Filter rumble;
    for (size_t i = 0; i < b.Size(); ++i) {
        const float t = Buffer::Seconds(i);
        b[i] = rumble.Process(noise.Next(), 300 + 2700 * Decay(t, 0.15f), 0.9f).low * Pluck(t, 0.003f, 0.4f) * 1.4f;
    }
    AddThump(b, 0, 70, 25, 0.08f, 0.3f, 1);
    for (int i = 0; i < 30; ++i) {
        const float at = 0.08f + 1.1f * noise.Uniform() * noise.Uniform();
        AddNoiseBurst(b, at, 0.03f, noise, Band::High, 2500, 1, 0.004f, 0.5f);
    }
    b.FadeEdges(0.001f, 0.2f);
    b.Normalize(0.9f);
    return b;
}

// ---- the chasers and the trains: loops that play while they move ----

// The boulder: a deep rumble that swells as it turns (a whole number of turns a loop), gravel
// crunching under it.
Buffer BallRolling() {
    constexpr float kLength = 1.2f;
    constexpr float kTurnsPerLoop = 3;
    Buffer b(kLength, true);
    const std::vector<float> source = NoiseSamples(b.Size(), 27);
    Filter rumble, grit;
    LoopedNoise(b, [&](size_t i) {
        const float t = Buffer::Seconds(i);
        const float turn = 0.65f + 0.35f * std::sin(kTwoPi * kTurnsPerLoop * t / kLength);
        return rumble.Process(source[i], 140, 1.1f).low * 2.2f * turn + grit.Process(source[i], 1100, 2).band * 0.12f;
    });
    for (int i = 0; i < 6; ++i) AddThump(b, kLength * static_cast<float>(i) / 6, 70, 40, 0.03f, 0.09f, 0.35f);
    b.RemoveOffset();
    b.Normalize(0.7f);
    return b;
}

// The ape at a run: heavy footfalls, two beats to a stride, and a grunt each stride.
Buffer OrangutanRun() {
    constexpr float kStride = 0.8f;
    Buffer b(kStride, true);
    Noise noise(28);
    for (float at : {0.0f, 0.14f, 0.4f, 0.54f}) {
        AddThump(b, at, 95, 45, 0.02f, 0.07f, at == 0.0f || at == 0.4f ? 1.0f : 0.6f);
        AddNoiseBurst(b, at, 0.08f, noise, Band::Low, 500, 0.9f, 0.03f, 0.4f);
    }
    // The grunt: a voice through two formants.
    Oscillator voice(Shape::Saw);
    Filter low, high;
    for (size_t i = Buffer::At(0.22f); i < Buffer::At(0.5f); ++i) {
        const float t = Buffer::Seconds(i) - 0.22f;
        const float x = voice.Next(120 - 30 * t / 0.28f) + 0.3f * noise.Next();
        b[i] += (low.Process(x, 450, 4).band + 0.5f * high.Process(x, 1100, 5).band) * Gate(t, 0.28f, 0.03f, 0.12f);
    }
    b.Normalize(0.75f);
    return b;
}

// The ape's strike: a roar that swells and breaks off.
Buffer OrangutanAttack() {
    constexpr float kLength = 1.1f;
    Buffer b(kLength, false);
    Noise noise(29);
    Oscillator voice(Shape::Saw), growl(Shape::Square);
    Filter first, second, rasp;
    for (size_t i = 0; i < b.Size(); ++i) {
        const float t = Buffer::Seconds(i);
        const float pitch = 95 + 60 * std::sin(kTwoPi / 2 * std::min(1.0f, t / 0.7f));
        const float x = voice.Next(pitch) + 0.4f * growl.Next(pitch * 0.5f) + 0.6f * noise.Next();
        const float y = first.Process(x, 600 + 300 * t, 3).band + 0.7f * second.Process(x, 1300, 4).band +
                        0.25f * rasp.Process(noise.Next(), 2600, 1).band;
        b[i] = y * Gate(t, kLength, 0.12f, 0.35f);
    }
    AddThump(b, 0.02f, 80, 35, 0.05f, 0.15f, 0.8f);
    b.FadeEdges(0.005f, 0.1f);
    b.Normalize(kPeak);
    return b;
}

// The train: the chuffs of its engine, the wheels' clicks over the rail joints and a low hum.
Buffer Train() {
    constexpr float kLength = 2.0f;
    Buffer b(kLength, true);
    const std::vector<float> source = NoiseSamples(b.Size(), 30);
    Noise noise(31);
    Filter hum, hiss;
    Oscillator engine(Shape::Triangle);
    LoopedNoise(b, [&](size_t i) {
        const float t = Buffer::Seconds(i);
        // Four chuffs a loop, each a breath of steam.
        const float chuff = std::pow(0.5f + 0.5f * std::cos(kTwoPi * 4 * t / kLength), 6.0f);
        return hum.Process(source[i], 90, 0.9f).low * 0.8f + hiss.Process(source[i], 1800, 0.8f).band * chuff * 0.9f +
               engine.Next(55) * 0.12f;
    });
    for (float at : {0.3f, 0.42f, 1.3f, 1.42f}) {
        AddNoiseBurst(b, at, 0.04f, noise, Band::Band, 3200, 6, 0.012f, 0.6f);
        AddBell(b, at, 0.08f, 1900, 0.02f, 0.15f);
    }
    b.RemoveOffset();
    b.Normalize(0.7f);
    return b;
}

struct Recipe {
    const char* name;
    float seconds;  // the length its maker gives it: what a silent run needs of the clip
    Buffer (*make)();
};

// Plain data, so that the worker thread may still read it while the program shuts down.
constexpr std::array<Recipe, kGameClipCount> kRecipes{{
    {"music", kMusicSeconds, Music},
    {"click", 0.05f, Click},
    {"clock_tick", 1, Tick},
    {"chime", 0.7f, Chime},
    {"fail", 2.0f, Fail},
    {"engine_loop", kEngineLoopSeconds, EngineLoop},
    {"star", 1.0f, Star},
    {"time_over", 1.4f, TimeOver},
    {"win", 1.8f, Win},
    {"crash_1", 1.0f, [] { return Crash(91, 1400, 95); }},
    {"crash_2", 1.0f, [] { return Crash(92, 2000, 80); }},
    {"crash_3", 1.0f, [] { return Crash(93, 1000, 110); }},
    {"flip_rise", 0.8f, [] { return Flip(400, 3200, 79, 84, 121); }},
    {"air", 1.2f, Air},
    {"brake", 0.8f, Brake},
    {"heartbeat", 0.8f, Heartbeat},
    {"reveal", 0.7f, Reveal},
    {"coin_counting", 0.5f, CoinCounting},
    {"flip_turn", 0.8f, [] { return Flip(3000, 500, 81, 86, 181); }},
    {"countdown", 4.0f, Countdown},
    {"spin", 4.0f, Spin},
    {"coins", 0.8f, Coins},
    {"speed_up", 1.3f, SpeedUp},
    {"engine_start", 2.2f, EngineStart},
    {"landing", 0.5f, Landing},
    {"cheer", 2.6f, Cheer},
    {"explosion", 1.8f, Explosion},
    {"ball_rolling", 1.2f, BallRolling},
    {"orangutan_run", 0.8f, OrangutanRun},
    {"orangutan_attack", 1.1f, OrangutanAttack},
    {"train", 2.0f, Train},
}};

void CheckClipIndex(int index) {
    if (index < 0 || index >= kGameClipCount) {
        throw std::out_of_range("game clip " + std::to_string(index) + " does not exist (0.." +
                                std::to_string(kGameClipCount - 1) + ")");
    }
}

}  // namespace

engine::AudioClipPtr MakeGameClip(int index) {
    CheckClipIndex(index);
    const Recipe& recipe = kRecipes[static_cast<size_t>(index)];
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = recipe.name;
    clip->sampleRate = kSampleRate;
    clip->samples = recipe.make().Take();
    return clip;
}

namespace {

// Every clip is made once, by whoever asks first: the worker of PrepareGameClips or a sound
// that plays before it got there.
struct Made {
    std::array<std::once_flag, kGameClipCount> once;
    std::array<engine::AudioClipPtr, kGameClipCount> clips;
};

Made& Store() {
    static Made made;
    return made;
}

// Set at exit, so a short run does not wait for clips nobody will hear.
std::atomic<bool> gStopMaking{false};

}  // namespace

const engine::AudioClipPtr& GameClip(int index) {
    CheckClipIndex(index);
    Made& made = Store();
    const auto i = static_cast<std::size_t>(index);
    std::call_once(made.once[i], [&] { made.clips[i] = MakeGameClip(index); });
    return made.clips[i];
}

void PrepareGameClips() {
    Store();  // before the worker, so that it is still there while the worker finishes at exit
    static const std::future<void> making = [] {
        auto future = std::async(std::launch::async, [] {
            for (int i = 0; i < kGameClipCount && !gStopMaking; ++i) GameClip(i);
        });
        // Registered after the future exists, so it runs before the future's destructor waits.
        std::atexit([] { gStopMaking = true; });
        return future;
    }();
}

const engine::AudioClipPtr& SilentGameClip(int index) {
    CheckClipIndex(index);
    // Built together at first use; a few names and numbers, so there is nothing to defer.
    static const std::array<engine::AudioClipPtr, kGameClipCount> silent = [] {
        std::array<engine::AudioClipPtr, kGameClipCount> clips;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = kRecipes[i].name;
            clip->sampleRate = kSampleRate;
            clip->silentFrames = Buffer::At(kRecipes[i].seconds);
            clips[i] = std::move(clip);
        }
        return clips;
    }();
    return silent[static_cast<std::size_t>(index)];
}

const std::vector<engine::AudioClipPtr>& GameClips() {
    static const std::vector<engine::AudioClipPtr> all = [] {
        std::vector<engine::AudioClipPtr> clips;
        clips.reserve(static_cast<std::size_t>(kGameClipCount));
        for (int i = 0; i < kGameClipCount; ++i) clips.push_back(GameClip(i));
        return clips;
    }();
    return all;
}

}  // namespace game
