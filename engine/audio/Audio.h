#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

class Engine;

// The backend that the current engine's AudioSources play on. Until one is installed a silent
// backend of the engine's own that records nothing serves, so code without sound (headless rides,
// tools) needs no setup. An installed backend must outlive every source that played on it.
class Audio {
public:
    static AudioBackend& Backend();
    // Installs backend (not owned) in the current engine; nullptr goes back to the silent
    // fallback. Returns the previous one.
    static AudioBackend* Use(AudioBackend* backend);
};

// Installs a backend in the current engine for its lifetime and puts the previous one back. The
// engine must outlive it, and the backend the engine.
class ScopedAudioBackend {
public:
    explicit ScopedAudioBackend(AudioBackend& backend);
    ~ScopedAudioBackend();
    ScopedAudioBackend(const ScopedAudioBackend&) = delete;
    ScopedAudioBackend& operator=(const ScopedAudioBackend&) = delete;

private:
    Engine& engine_;
    AudioBackend* previous_;
};

}  // namespace engine
