/*
 * Connects an AudioMixer to an SDL device. Open starts the audio subsystem, builds the backend,
 * opens the device with Fill as its callback and unpauses it last. From then on SDL's thread mixes
 * in Fill while the other calls change voices, and mutex_ keeps the two apart. SetSuspended stops
 * and restarts the callback without touching the voices.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(Log::Cat("audio: no sound device (", SDL_GetError(), "); playing silently"));
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::Fill;
    SDL_AudioSpec have{};
    // The backend must exist before the device calls back into it, so open paused.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(0, kOutputRate));
    want.userdata = backend.get();
    // The rate is the one property the device may change, since the mixer can resample to any
    // output rate; SDL converts the sample format and channels itself if the hardware differs.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Log::Warn(Log::Cat("audio: no sound device (", SDL_GetError(), "); playing silently"));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->device_ = device;
    // The mixer must run at the rate the device really got, or sounds would play at the wrong
    // speed and pitch. Replacing it without the lock works because the callback does not run until
    // the device is unpaused below.
    backend->mixer_ = AudioMixer(have.freq);
    Log::Info(Log::Cat("audio: ", SDL_GetCurrentAudioDriver(), " at ", have.freq, " Hz"));
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::SdlAudioBackend(SDL_AudioDeviceID device, int rate) : device_(device), mixer_(rate) {}

SdlAudioBackend::~SdlAudioBackend() {
    // SDL_Quit may already have closed the device at shut-down.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
    // Closing ends the callbacks before the mixer and mutex they use are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Fill(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A frame is two floats, 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    std::lock_guard lock(backend->mutex_);
    // Mix zeroes the stream before adding voices, so the buffer's earlier contents do not matter.
    backend->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

VoiceId SdlAudioBackend::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    return mixer_.Start(clip, settings);
}

void SdlAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    mixer_.Update(voice, settings);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    mixer_.Stop(voice);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return mixer_.IsPlaying(voice);
}

// While the device is paused Mix is not called, which is what keeps every voice at its place. No
// mixer state is touched, so the lock is not needed.
void SdlAudioBackend::SetSuspended(bool suspended) { SDL_PauseAudioDevice(device_, suspended ? 1 : 0); }

}  // namespace engine
