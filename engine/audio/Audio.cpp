/*
 * Forwards to the current engine's backend; the scoped form keeps the engine it was built under,
 * so the previous backend returns to that same engine.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Engine.h"

namespace engine {

AudioBackend& Audio::Backend() { return Engine::Current().audio(); }

AudioBackend* Audio::Use(AudioBackend* backend) { return Engine::Current().UseAudio(backend); }

ScopedAudioBackend::ScopedAudioBackend(AudioBackend& backend)
    : engine_(Engine::Current()), previous_(engine_.UseAudio(&backend)) {}

ScopedAudioBackend::~ScopedAudioBackend() { engine_.UseAudio(previous_); }

}  // namespace engine
