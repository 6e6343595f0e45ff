#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/CanvasOverlay.h"
#include "game/frontend/FrontEndLayout.h"
#include "game/frontend/NewMainPanel.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60;

// A world as the program makes it, drawing offscreen.
struct World {
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::OffscreenRenderer offscreen{kWidth, kHeight};
    engine::ui::CanvasOverlay canvases;
    engine::RenderSystem* render = nullptr;

    World() {
        engine->SetStore(store.get());
        engine::Screen::SetSize(kWidth, kHeight);
        render = &engine->AddSystem<engine::RenderSystem>(offscreen);
        render->AddOverlay(&canvases);
    }
    ~World() {
        render->RemoveOverlay(&canvases);
        engine->RemoveSystem<engine::RenderSystem>();
        engine.reset();
    }
    void Start() {
        scenes::RegisterContent(NITRO_DATA_DIR);
        engine->LoadSceneNow(scenes::kStartupScene);
        engine->RunFrame(0);
    }
};

// From a new engine to the loading screen's first frame drawn: the content registered (warm: the
// level files are in the page cache after the first round), the start-up scene and its survivors,
// the loading screen.
void BM_StartToLoadingScreenFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto world = std::make_unique<World>();
        world->Start();
        game::BuildLoadingScreen();
        world->engine->RunFrame(kFrame);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToLoadingScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// From the end of the loading screen's delay to the main menu's first frame drawn: the front end
// loaded and built, its first frame.
void BM_LoadingScreenToMainMenuFrame(benchmark::State& state) {
    World world;
    world.Start();
    for (auto _ : state) {
        world.engine->LoadScene(scenes::kFrontEndScene);
        world.engine->RunFrame(kFrame);  // the load happens at this frame's end
        world.engine->RunFrame(kFrame);
        if (!game::NewMainPanel::Find()) state.SkipWithError("no main menu");
        state.PauseTiming();
        world.engine->LoadScene(scenes::kStartupScene);
        world.engine->RunFrame(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadingScreenToMainMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// One frame of the open shop, all eighteen bike cards and the large picture drawn, at 1280 × 720.
void BM_ShopFrame(benchmark::State& state) {
    World world;
    world.Start();
    world.engine->LoadScene(scenes::kFrontEndScene);
    world.engine->RunFrame(kFrame);
    world.engine->RunFrame(kFrame);
    game::NewMainPanel::Find()->Open("shop");
    for (int i = 0; i < 60; ++i) world.engine->RunFrame(kFrame);
    for (auto _ : state) world.engine->RunFrame(kFrame);
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
