#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

// The cheapest useful behaviour: it touches its own transform every frame, as most game code does.
class Spinner : public engine::Component {
protected:
    void Update() override { transform().Rotate(engine::Vec3{0, 0, 1}, 1.0f); }
    void FixedUpdate() override { ++steps; }

private:
    int steps = 0;
};

// One frame of the engine loop (fixed step, Start and Update, scheduler, LateUpdate, end of frame)
// over 1,000 updating components on 100 objects of ten.
void BM_EngineFrame1000Components(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 100; ++i) {
        auto& parent = engine::GameObject::Create("Parent" + std::to_string(i));
        for (int j = 0; j < 10; ++j) engine::GameObject::Create("Child", &parent.transform()).AddComponent<Spinner>();
    }
    engine.RunFrame(0.02f);
    for (auto _ : state) engine.RunFrame(0.02f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EngineFrame1000Components);

}  // namespace
