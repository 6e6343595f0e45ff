#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// The backend that AudioSources play on. Until one is installed a silent backend that records
// nothing serves, so code without sound (headless rides, tools) needs no setup.
// An installed backend must outlive every source that played on it.
class Audio {
public:
    static AudioBackend& Backend();
    // Installs backend (not owned); nullptr goes back to the silent fallback. Returns the previous one.
    static AudioBackend* Use(AudioBackend* backend);
};

// Installs a backend for its lifetime and puts the previous one back.
class ScopedAudioBackend {
public:
    explicit ScopedAudioBackend(AudioBackend& backend) : previous_(Audio::Use(&backend)) {}
    ~ScopedAudioBackend() { Audio::Use(previous_); }
    ScopedAudioBackend(const ScopedAudioBackend&) = delete;
    ScopedAudioBackend& operator=(const ScopedAudioBackend&) = delete;

private:
    AudioBackend* previous_;
};

}  // namespace engine
