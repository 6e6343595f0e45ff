#include "tests/support/EngineFixture.h"

namespace support {

void RunFrames(engine::Engine& engine, int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
}

void RunSeconds(engine::Engine& engine, float seconds, float dt) {
    RunFrames(engine, static_cast<int>(seconds / dt + 0.5f), dt);
}

void EngineFixture::Restart() {
    running_.reset();
    running_.emplace();
    if (sound_) engine.UseAudio(sound_.get());
}

engine::SilentAudioBackend& EngineFixture::RecordSound() {
    if (!sound_) {
        sound_ = std::make_unique<engine::SilentAudioBackend>();
        engine.UseAudio(sound_.get());
    }
    return *sound_;
}

}  // namespace support
