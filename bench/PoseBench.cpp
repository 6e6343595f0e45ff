#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BodyPose.h"

namespace {

// A battle's bodies as the scene holds them: five riders, each a moved unit object holding a bike
// body with eight body parts below it. Every frame writes all 45 interpolated poses, bike first.
constexpr std::size_t kUnits = 5;
constexpr std::size_t kPartsPerBike = 8;

struct PosedBody {
    engine::Transform* transform;
    engine::BodyPose pose;
    engine::Vec2 offset;
};

void BM_PoseWrite45Bodies(benchmark::State& state) {
    using namespace engine;
    Engine eng;
    Transform& root = GameObject::Create("Battle").transform();
    std::vector<PosedBody> bodies;
    bodies.reserve(kUnits * (kPartsPerBike + 1));
    for (std::size_t u = 0; u < kUnits; ++u) {
        Transform& unit = GameObject::Create("Unit", &root).transform();
        unit.SetLocalPosition({5, 3, 0});
        Transform& bike = GameObject::Create("Bike", &unit).transform();
        bodies.push_back({&bike, {}, {0, 0}});
        for (std::size_t p = 0; p < kPartsPerBike; ++p) {
            Transform& part = GameObject::Create("Part", &bike).transform();
            bodies.push_back({&part, {}, {0.3f * static_cast<float>(p) - 1.0f, 0.5f}});
        }
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        for (size_t i = 0; i < bodies.size(); ++i) {
            PosedBody& b = bodies[i];
            const float turn = 0.1f * x + 0.01f * static_cast<float>(i);
            b.pose.Write(*b.transform, {x + b.offset.x, 2.0f + b.offset.y}, turn);
        }
        benchmark::DoNotOptimize(bodies.back().transform);
    }
}
BENCHMARK(BM_PoseWrite45Bodies);

}  // namespace
