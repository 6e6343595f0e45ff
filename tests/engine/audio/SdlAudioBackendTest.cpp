#include "engine/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "tests/support/ScopedEnv.h"

namespace {

using Clock = std::chrono::steady_clock;

engine::AudioClipPtr Tone(const char* name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 48000;
    clip->samples.assign(static_cast<size_t>(seconds * 48000), 0.25f);
    return clip;
}

// SDL's silent device driver pulls buffers on a thread of its own, as a sound card's does: voices
// started, changed and stopped on the main thread are mixed there, and a pass that ends there ends
// for the main thread too.
TEST(SdlAudioBackendTest, TheDeviceThreadPlaysWhatTheMainThreadStarts) {
    support::ScopedEnv silentDevice("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<engine::SdlAudioBackend> device = engine::SdlAudioBackend::Open();
    ASSERT_NE(device, nullptr) << "SDL's dummy audio driver did not open";

    const engine::VoiceId shortPass = device->Start(Tone("blip", 0.05f), {});
    engine::VoiceSettings looping;
    looping.loop = true;
    const engine::VoiceId loop = device->Start(Tone("hum", 0.02f), looping);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    float volume = 1;
    while (device->IsPlaying(shortPass) && Clock::now() < deadline) {
        looping.volume = volume = 1 - volume;  // changes race the device's buffers
        device->Update(loop, looping);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(device->IsPlaying(shortPass)) << "the device never played the pass to its end";
    EXPECT_TRUE(device->IsPlaying(loop)) << "a loop plays on";
    device->Stop(loop);
    EXPECT_FALSE(device->IsPlaying(loop));

    // Suspended, the device pulls nothing: a pass keeps its place until the device is back.
    device->SetSuspended(true);
    const engine::VoiceId held = device->Start(Tone("blip", 0.02f), {});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(device->IsPlaying(held)) << "played while suspended";
    device->SetSuspended(false);
    const auto back = Clock::now() + std::chrono::seconds(5);
    while (device->IsPlaying(held) && Clock::now() < back) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(device->IsPlaying(held)) << "the pass ends once the device is back";
}

}  // namespace
