/*
 * Steps an engine by a number of frames or by the real clock, and replaces the fixture's engine
 * while keeping its sound recorder.
 */
#include "tests/support/EngineFixture.h"

#include <chrono>
#include <thread>

namespace support {

bool RunUntilRealTime(engine::Engine& engine, const std::function<bool()>& done, double seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested first, so one that already holds runs no frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        engine.RunFrame(kFrame);
        // Gives other threads and processes time to work between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void RunFrames(engine::Engine& engine, int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
}

void RunSeconds(engine::Engine& engine, float seconds, float dt) {
    // The cast cuts off the fraction, so adding a half rounds to the nearest: 0.99 s at 0.1 s
    // gives 10 frames.
    RunFrames(engine, static_cast<int>(seconds / dt + 0.5f), dt);
}

void EngineFixture::Restart() {
    running_.reset();
    running_.emplace();
    // The new engine knows nothing of the recorder until it is installed again.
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
