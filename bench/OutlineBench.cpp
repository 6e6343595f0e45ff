#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"
#include "game/art/WaterArt.h"

namespace {

using engine::Vec2;

// A round platform: every corner convex.
std::vector<Vec2> Disc(int points) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        outline.push_back({50 * std::cos(a), 50 * std::sin(a)});
    }
    return outline;
}

// A comb, 1 m teeth on a 1 m spine: half the corners reflex, as in a jagged outline.
std::vector<Vec2> Comb(int points) {
    std::vector<Vec2> outline;
    const int teeth = points / 4;
    for (int t = 0; t < teeth; ++t) {
        const auto x = static_cast<float>(t);
        outline.insert(outline.end(), {{x, 0}, {x, 1}, {x + 0.5f, 1}, {x + 0.5f, 0.5f}});
    }
    outline.push_back({static_cast<float>(teeth), 0.5f});
    outline.push_back({static_cast<float>(teeth), -1});
    outline.push_back({0, -1});
    return outline;
}

// A level's closed ground outline of that many points, triangulated for its art.
void BM_TriangulateOutline(benchmark::State& state) {
    const int points = static_cast<int>(state.range(1));
    const std::vector<Vec2> outline = state.range(0) == 0 ? Disc(points) : Comb(points);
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
