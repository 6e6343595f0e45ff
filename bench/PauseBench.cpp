#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasOverlay.h"
#include "game/flow/StopPanel.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"

namespace {

using G = game::GlobalValuesManager;

constexpr float kFrame = 1.0f / 60;
constexpr int kPauseLevel = 12;
constexpr int kRideFrames = 120;  // into the ride before the pause
constexpr int kSlideFrames = 60;  // the pause screen's slide in, on unscaled time

// A frame of the pause screen over a frozen ride of level 12, in a 1280 × 720 window (run under
// xvfb-run): the process's CPU time a frame, the painting threads' included. Arg 0: the screen
// stands still; 1: its sound switch is pressed every frame, so the interface changes over the
// frozen world.
void BM_PausedRideWindowFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    {
        auto store = engine::KeyValueStore::OpenInMemory();
        engine::Engine engine;
        engine.SetStore(store.get());
        scenes::RegisterContent(NITRO_DATA_DIR);
        engine::WindowSettings settings;
        settings.vsync = false;
        engine::SdlWindowRenderer window(settings);
        engine::RenderSystem& render = engine.AddSystem<engine::RenderSystem>(window);
        engine::ui::CanvasOverlay canvases;
        render.AddOverlay(&canvases);
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);
        G::currentLevel = kPauseLevel;
        engine::Prefs::SetInt("CurrentLevel", kPauseLevel);
        engine.LoadScene(scenes::kRideScene);
        engine.RunFrame(0);
        for (int i = 0; i < kRideFrames; ++i) {
            G::isSpeedUp = true;
            engine.RunFrame(kFrame);
        }
        G::isSpeedUp = false;
        engine.input().OnKeyEvent("escape", true);
        engine.RunFrame(kFrame);
        engine.input().OnKeyEvent("escape", false);
        for (int i = 0; i < kSlideFrames; ++i) engine.RunFrame(kFrame);
        if (engine::Time::TimeScale() != 0) state.SkipWithError("the pause screen did not freeze the ride");
        auto* panel = engine::FindObjectOfType<game::StopPanel>();
        if (!panel) state.SkipWithError("no pause screen");
        const bool pressing = state.range(0) == 1;
        for (auto _ : state) {
            if (pressing && panel) panel->SoundBtnClick();
            engine.RunFrame(kFrame);
        }
        state.SetLabel(window.path().path == engine::RenderPath::Cpu ? "cpu" : "gpu");
        state.counters["triangles"] = static_cast<double>(render.lastBatch().TriangleCount());
        render.RemoveOverlay(&canvases);
        engine.RemoveSystem<engine::RenderSystem>();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_PausedRideWindowFrame)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
