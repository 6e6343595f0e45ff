/*
 * Builds one canvas of buttons and a clock outside the timed loop, then times refilling a single
 * triangle batch from it, with only the clock's fill changing between iterations.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/render/TriangleBatch.h"
#include "engine/ui/CanvasOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"

namespace {

// The overlay's share of a frame for a busy screen: 40 rounded buttons, each with a label, and a
// radial clock, laid out and turned into triangles. Text pictures are cached after the first frame.
void BM_CanvasOverlay40Buttons(benchmark::State& state) {
    engine::Engine engine;
    engine::Screen::SetSize(1920, 1080);
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas");
    for (int i = 0; i < 40; ++i) {
        engine::ui::RectTransform& button =
            engine::ui::CreateRect("Button" + std::to_string(i), canvas.transform(), {200, 80});
        // Eight columns and five rows: i = 39 gives column 7, row 4, so position (740, 240). Steps
        // of 220 and 160 exceed the 200 by 80 size, so no buttons overlap.
        const int column = i % 8, row = i / 8;
        button.SetAnchoredPosition(
            {-800.0f + 220.0f * static_cast<float>(column), -400.0f + 160.0f * static_cast<float>(row)});
        auto& image = button.gameObject().AddComponent<engine::ui::Image>();
        image.shape = engine::ui::Image::Shape::RoundedRectangle;
        auto& label =
            engine::ui::CreateRect("Text", button.transform(), {200, 80}).gameObject().AddComponent<engine::ui::Text>();
        label.text = "Level " + std::to_string(i + 1);
        label.alignment = engine::ui::Text::Anchor::MiddleCenter;
    }
    auto& clock =
        engine::ui::CreateRect("Clock", canvas.transform(), {300, 300}).gameObject().AddComponent<engine::ui::Image>();
    clock.type = engine::ui::Image::Type::Filled;
    clock.shape = engine::ui::Image::Shape::Ellipse;
    engine::ui::CanvasOverlay overlay;
    engine::TriangleBatch batch;
    float fill = 0;
    for (auto _ : state) {
        // Grows by a hundredth each iteration and restarts at 0 once it reaches 1, so the clock's
        // shape differs from one iteration to the next.
        fill = fill >= 1 ? 0 : fill + 0.01f;
        clock.SetFillAmount(fill);
        // The batch outlives the iteration, so it is emptied before the overlay is appended again.
        batch.Clear();
        overlay.AppendOverlay(batch, 1920, 1080);
        benchmark::DoNotOptimize(batch.indices.data());
    }
    // 81 items per iteration: 40 button images, 40 labels and the clock.
    state.SetItemsProcessed(state.iterations() * 81);
}
BENCHMARK(BM_CanvasOverlay40Buttons);

}  // namespace
