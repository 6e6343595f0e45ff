#include <benchmark/benchmark.h>

#include <vector>

#include "content/audio/GameClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "game/audio/MusicManager.h"

namespace {

// Every clip of the game, made afresh: the work the start-up thread does once.
void BM_GenerateAllClips(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < game::kGameClipCount; ++i) benchmark::DoNotOptimize(game::MakeGameClip(i));
    }
}
BENCHMARK(BM_GenerateAllClips)->Unit(benchmark::kMillisecond);

// The dearest single clip, the music loop.
void BM_GenerateMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::MakeGameClip(game::MusicManager::kMusic));
}
BENCHMARK(BM_GenerateMusic)->Unit(benchmark::kMillisecond);

// One device buffer with eight voices at once: music, a revving engine and effects at odd pitches.
void BM_MixerCallback8Voices(benchmark::State& state) {
    const auto& clips = game::GameClips();
    engine::AudioMixer mixer(engine::SdlAudioBackend::kOutputRate);
    const int voices[] = {game::MusicManager::kMusic,        game::MusicManager::kEngine,
                          game::MusicManager::kBrake,        game::MusicManager::kCheer,
                          game::MusicManager::kHeartbeat,    game::MusicManager::kTimeCounter,
                          game::MusicManager::kCoinCounting, game::MusicManager::kSpeedUp};
    float pitch = 0.8f;
    for (int index : voices) {
        engine::VoiceSettings s;
        s.loop = true;
        s.pitch = pitch += 0.15f;
        s.volume = 0.4f;
        mixer.Start(clips[static_cast<size_t>(index)], s);
    }
    std::vector<float> out(static_cast<size_t>(engine::SdlAudioBackend::kBufferFrames) * engine::AudioMixer::kChannels);
    for (auto _ : state) {
        mixer.Mix(out.data(), engine::SdlAudioBackend::kBufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * engine::SdlAudioBackend::kBufferFrames);
}
BENCHMARK(BM_MixerCallback8Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
