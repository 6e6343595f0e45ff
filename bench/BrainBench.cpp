#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/controls/AutopilotBrain.h"
#include "game/controls/HeightCache.h"
#include "game/controls/RideTerrain.h"
#include "game/level/LevelTemplates.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelObjectKinds.h"

namespace {

using game::AutopilotBrain;

constexpr float kPlanEvery = 3;   // m between the places planned from
constexpr float kPlanSpeed = 22;  // m/s, a racing speed: long scans, many trial launches

// The speed plan alone, from every few metres of a level, read the way a rider reads its terrain:
// the ground through a height cache, the ceiling and the ground's bound from the level's
// RideTerrain; the ceiling's bound too when the second argument is 1.
void BM_SpeedPlanAlongLevel(benchmark::State& state) {
    game::LevelObjectKinds kinds;
    game::RegisterGameObjectKinds(kinds);
    const game::LevelFolder folder = game::ReadLevelFolder(std::filesystem::path(NITRO_DATA_DIR) / "levels");
    const auto level = std::make_shared<const game::LevelData>(
        game::LoadLevelFile(folder.levels.at(static_cast<int>(state.range(0))), kinds));
    const game::RideTerrain terrain(level);
    game::HeightCache cache;
    const AutopilotBrain::Terrain ground = [&](float x) {
        return cache.Get(x, [&](float at) { return terrain.GroundAt(at); });
    };
    const AutopilotBrain::Terrain ceiling = [&](float x) { return terrain.CeilingAt(x); };
    const AutopilotBrain::TerrainTop top = [&](float x0, float x1) { return terrain.GroundHighestOver(x0, x1); };
    AutopilotBrain::CeilingBottom bottom;
    if (state.range(1)) bottom = [&](float x0, float x1) { return terrain.CeilingLowestOver(x0, x1); };
    const float length = game::LevelLength(*level);
    int plans = 0;
    for (auto _ : state) {
        plans = 0;
        for (float x = 0; x < length; x += kPlanEvery, ++plans) {
            benchmark::DoNotOptimize(AutopilotBrain::SafeSpeed(x, kPlanSpeed, ground, ceiling, top, bottom));
        }
    }
    state.counters["plans"] = plans;
}
// A level under open sky, and the last one, with roofs.
BENCHMARK(BM_SpeedPlanAlongLevel)->ArgsProduct({{5, 100}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
