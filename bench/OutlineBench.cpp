#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"
#include "game/art/WaterArt.h"
#include "tests/support/TestOutlines.h"

namespace {

using engine::Vec2;

// A level's closed ground outline of that many points, triangulated for its art.
void BM_TriangulateOutline(benchmark::State& state) {
    const int points = static_cast<int>(state.range(1));
    const std::vector<Vec2> outline = state.range(0) == 0 ? support::Disc(points) : support::Comb(points / 4);
    state.SetLabel(state.range(0) == 0 ? "disc" : "comb");
    for (auto _ : state) benchmark::DoNotOptimize(engine::shapes::Triangulate(outline));
}
BENCHMARK(BM_TriangulateOutline)
    ->ArgsProduct({{0, 1}, {1'000, 10'000, 30'000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One frame of the widest river a level may place (500 m): the waves move, the picture is made again.
void BM_RiverFrame(benchmark::State& state) {
    engine::Engine engine;
    auto& water = engine::GameObject::Create("Water").AddComponent<game::WaterArt>();
    water.width = 500;
    double t = 0;
    for (auto _ : state) {
        water.Rebuild(t += 1.0 / 60);
        benchmark::DoNotOptimize(water.DrawnMesh());
    }
}
BENCHMARK(BM_RiverFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
