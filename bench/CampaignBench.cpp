#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/Campaign.h"
#include "app/CommandLine.h"
#include "content/audio/GameClips.h"
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "scenes/Scenes.h"

namespace {

// A headless campaign of levels 1 to 10 on a fresh profile, as `nitroridge --headless --autopilot
// --campaign 1-10` plays it: every ride, the win's banner, fireworks and picture, the
// level-complete screen with its counting, the reward-bike screen of level 5 and the presses of
// the next-level button. CPU time of the whole process (every thread), to be run on one core:
//   taskset -c 2 build/nitroridge_bench --benchmark_filter=Campaign
// The sounds are made once before the timing (they are the start-up's, measured with it).
void BM_CampaignLevels1To10(benchmark::State& state) {
    game::PrepareGameClips();
    game::GameClips();
    std::FILE* quiet = std::fopen("/dev/null", "w");
    int finished = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = engine::KeyValueStore::OpenInMemory();
        auto engine = std::make_unique<engine::Engine>();
        engine->SetStore(store.get());
        scenes::RegisterContent(NITRO_DATA_DIR);
        engine->LoadSceneNow(scenes::kStartupScene);
        engine->RunFrame(0);
        const app::Options options = app::ParseCommandLine({"--headless", "--autopilot", "--campaign", "1-10"});
        app::Campaign campaign(*engine, options, quiet);
        state.ResumeTiming();

        campaign.Start();
        do {
            engine->RunFrame(options.frameTime);
        } while (campaign.AfterFrame());

        state.PauseTiming();
        finished = 0;
        for (int level = 1; level <= 10; ++level)
            finished += engine::Prefs::GetInt("StarLevel" + std::to_string(level), 0) > 0;
        engine.reset();
        state.ResumeTiming();
    }
    std::fclose(quiet);
    state.counters["levels_finished"] = finished;
}
BENCHMARK(BM_CampaignLevels1To10)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
