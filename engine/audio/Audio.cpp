#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {

AudioBackend* installed = nullptr;

AudioBackend& Fallback() {
    static SilentAudioBackend silent(SilentAudioBackend::Recording::Off);
    return silent;
}

}  // namespace

AudioBackend& Audio::Backend() { return installed ? *installed : Fallback(); }

AudioBackend* Audio::Use(AudioBackend* backend) {
    AudioBackend* previous = installed;
    installed = backend;
    return previous;
}

}  // namespace engine
