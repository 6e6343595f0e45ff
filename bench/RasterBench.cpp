#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasOverlay.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"

namespace {

using G = game::GlobalValuesManager;

struct CapturedFrame {
    engine::TriangleBatch batch;
    engine::Color clear;
};

// A frame of level 100 five seconds into an autopilot-free ride with the throttle held: the
// backdrop, the ground, the rider and the controls, as the window paints them.
CapturedFrame CaptureRideFrame(int width, int height) {
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::Engine engine;
    engine.SetStore(store.get());
    scenes::RegisterContent(NITRO_DATA_DIR);
    engine.LoadSceneNow(scenes::kStartupScene);
    engine.RunFrame(0);
    G::currentLevel = 100;
    engine::Prefs::SetInt("CurrentLevel", 100);
    engine.LoadScene(scenes::kRideScene);
    engine.RunFrame(0);
    engine::Screen::SetSize(width, height);
    for (int i = 0; i < 300; ++i) {
        G::isSpeedUp = true;
        engine.RunFrame(1.0f / 60);
    }
    // Drawn once, so that what is made for drawing is made.
    engine::OffscreenRenderer offscreen(width, height);
    engine::RenderSystem render(offscreen);
    engine::ui::CanvasOverlay canvases;
    render.AddOverlay(&canvases);
    render.Render();
    CapturedFrame frame;
    frame.clear = render.BuildWorld(engine::Camera::Main(), width, height, frame.batch);
    canvases.AppendOverlay(frame.batch, width, height);
    render.RemoveOverlay(&canvases);
    return frame;
}

// The rasteriser alone on one thread, at 1280 x 720 and the supersampling of the argument.
void BM_RasterizeRideFrame720p(benchmark::State& state) {
    const CapturedFrame frame = CaptureRideFrame(1280, 720);
    engine::SoftwareRasterizer rasterizer(static_cast<int>(state.range(0)), 1);
    engine::Image image;
    for (auto _ : state) {
        rasterizer.Draw(frame.batch, frame.clear, 1280, 720, image);
        benchmark::DoNotOptimize(image.rgba.data());
    }
    state.counters["triangles"] = static_cast<double>(frame.batch.TriangleCount());
    // A checksum of the picture, so that a change meant to be faster alone shows whether it painted the same.
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint8_t b : image.rgba) hash = (hash ^ b) * 1099511628211ull;
    state.counters["picture"] = static_cast<double>(hash % 1000000007ull);
}
BENCHMARK(BM_RasterizeRideFrame720p)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
