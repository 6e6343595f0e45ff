#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/BackgroundPainter.h"
#include "engine/render/SoftwareRasterizer.h"

using namespace engine;

namespace {

// The game goes on while a frame paints: it rebuilds its batch and may replace a texture's
// pixels. The frame painted is the one handed over.
TEST(BackgroundPainterTest, PaintsTheFrameAsItWasHandedOver) {
    const Color red = Color::Bytes(200, 0, 0);
    Image greenPixels(2, 2);
    for (size_t i = 0; i < greenPixels.rgba.size(); i += 4) {
        greenPixels.rgba[i + 1] = 255;
        greenPixels.rgba[i + 3] = 255;
    }
    auto texture = std::make_shared<Texture>(greenPixels);
    TriangleBatch batch;
    batch.UseTexture(texture);
    const Color white = Color::Bytes(255, 255, 255);
    const int a = batch.AddVertex(0, 0, white, 0, 0), b = batch.AddVertex(64, 0, white, 1, 0);
    const int c = batch.AddVertex(64, 48, white, 1, 1), d = batch.AddVertex(0, 48, white, 0, 1);
    batch.AddTriangle(a, b, c);
    batch.AddTriangle(a, c, d);

    SoftwareRasterizer rasterizer(1, 2);
    BackgroundPainter painter(rasterizer);
    Image out;
    painter.Start(batch, Color::Black(), 64, 48, out);
    texture->SetImage(Image(2, 2));  // clear
    batch.Clear();
    batch.AddTriangle(batch.AddVertex(0, 0, red), batch.AddVertex(64, 0, red), batch.AddVertex(0, 48, red));
    ASSERT_TRUE(painter.TakePainted());
    EXPECT_EQ(out.ColorAt(8, 40), Color::Bytes(0, 255, 0)) << "painted with the texture as it was";
    EXPECT_EQ(out.ColorAt(56, 8), Color::Bytes(0, 255, 0)) << "painted the batch as it was";
    EXPECT_FALSE(painter.TakePainted()) << "each frame is taken once";

    painter.Start(batch, Color::Black(), 64, 48, out);
    painter.Wait();
    EXPECT_EQ(out.ColorAt(8, 8), red);
    EXPECT_EQ(out.ColorAt(56, 40), Color::Black());
}

// The game's own thread keeps a CPU busy: the painters take the rest, or all the setting asks for.
TEST(BackgroundPainterTest, PaintsWithTheCpusTheGameLeaves) {
    struct Case {
        const char* setting;
        int usableCpus;
        int threads;  // 0: the game's thread paints
    };
    const Case cases[] = {
        {nullptr, 5, 4}, {nullptr, 2, 1}, {nullptr, 1, 0}, {"", 5, 4},
        {"3", 5, 3},     {"1", 5, 0},     {"6", 1, 6},     {"many", 5, 4},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(RenderThreadsBeside(c.setting, c.usableCpus, &problem), c.threads)
            << (c.setting ? c.setting : "unset") << " on " << c.usableCpus;
        EXPECT_EQ(problem.empty(), c.setting == nullptr || std::string(c.setting) != "many");
    }
}

}  // namespace
