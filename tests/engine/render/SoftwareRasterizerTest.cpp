#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/render/SoftwareRasterizer.h"

using namespace engine;

namespace {

const Color kClear = Color::Bytes(0, 0, 0);

// A fan of translucent triangles around a centre.
TriangleBatch TranslucentFan(float cx, float cy, float radius, int pieces, Color color) {
    TriangleBatch batch;
    const int centre = batch.AddVertex(cx, cy, color);
    int previous = batch.AddVertex(cx + radius, cy, color);
    for (int i = 1; i <= pieces; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(pieces);
        const int next = batch.AddVertex(cx + radius * std::cos(a), cy + radius * std::sin(a), color);
        batch.AddTriangle(centre, previous, next);
        previous = next;
    }
    return batch;
}

// A grid of square cells each cut along a diagonal, with every corner on a sample centre, so the
// shared edges run straight through rows and columns of samples: the case seams come from.
TriangleBatch TranslucentGrid(int supersample, Color color) {
    TriangleBatch batch;
    const float offset = 0.5f / static_cast<float>(supersample);
    constexpr int kCells = 6;
    constexpr float kCell = 8, kStart = 8;
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const float x0 = kStart + kCell * i + offset, y0 = kStart + kCell * j + offset;
            const int a = batch.AddVertex(x0, y0, color), b = batch.AddVertex(x0 + kCell, y0, color);
            const int c = batch.AddVertex(x0 + kCell, y0 + kCell, color), d = batch.AddVertex(x0, y0 + kCell, color);
            if ((i + j) % 2) {
                batch.AddTriangle(a, b, c);
                batch.AddTriangle(a, c, d);
            } else {
                batch.AddTriangle(a, b, d);
                batch.AddTriangle(b, c, d);
            }
        }
    }
    return batch;
}

TEST(SoftwareRasterizerTest, SharedEdgesArePaintedOnceSoSeamsDoNotShow) {
    // At half alpha a sample painted twice comes out at three quarters, a gap at nothing.
    const Color half = Color::Bytes(200, 200, 200, 128);
    for (int supersample : {1, 2}) {
        SoftwareRasterizer rasterizer(supersample, 1);
        Image image;
        rasterizer.Draw(TranslucentGrid(supersample, half), kClear, 64, 64, image);
        for (int y = 9; y < 55; ++y) {
            for (int x = 9; x < 55; ++x) {
                ASSERT_NEAR(image.Pixel(x, y)[0], 100, 1)
                    << "pixel " << x << "," << y << " at supersample " << supersample;
            }
        }
    }
}

TEST(SoftwareRasterizerTest, CoverageMatchesTheAreaAndEdgesAreSmoothed) {
    // A right triangle of area 800 px²: the averaged coverage adds up to it within a row of pixels.
    TriangleBatch batch;
    const Color white = Color::Bytes(255, 255, 255);
    batch.AddTriangle(batch.AddVertex(10, 10, white), batch.AddVertex(50, 10, white), batch.AddVertex(10, 50, white));
    for (int supersample : {1, 2, 4}) {
        SoftwareRasterizer rasterizer(supersample, 1);
        Image image;
        rasterizer.Draw(batch, kClear, 64, 64, image);
        double covered = 0;
        int partial = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int v = image.Pixel(x, y)[0];
                covered += v / 255.0;
                partial += v > 0 && v < 255;
            }
        }
        EXPECT_NEAR(covered, 800, 40) << "supersample " << supersample;
        if (supersample > 1) {
            EXPECT_GT(partial, 20) << "the slanted edge is smoothed";
        }
    }
}

TEST(SoftwareRasterizerTest, ThreadsDoNotChangeThePicture) {
    TriangleBatch batch = TranslucentFan(150, 90, 80, 40, Color::Bytes(40, 180, 90, 200));
    const int top = batch.AddVertex(0, 0, Color::Bytes(255, 0, 0));
    const int right = batch.AddVertex(300, 0, Color::Bytes(0, 0, 255));
    const int bottom = batch.AddVertex(0, 170, Color::Bytes(0, 255, 0, 120));
    batch.AddTriangle(top, right, bottom);  // a gradient over the fan, translucent at one corner
    Image one, many;
    SoftwareRasterizer(2, 1).Draw(batch, kClear, 300, 170, one);
    SoftwareRasterizer(2, 6).Draw(batch, kClear, 300, 170, many);
    EXPECT_EQ(one.rgba, many.rgba);
}

// The largest difference between two pictures' bytes.
int LargestDifference(const Image& a, const Image& b) {
    if (a.rgba.size() != b.rgba.size()) return 256;
    int most = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) most = std::max(most, std::abs(a.rgba[i] - b.rgba[i]));
    return most;
}

// A kept picture of a frame's first triangles with the rest painted over it is the whole frame:
// a frozen world under a moving screen. At one sample a pixel they match to the byte; at more, the
// rest blends over a pixel's average rather than over each sample, a rounding step at most.
TEST(SoftwareRasterizerTest, TheRestPaintedOverAKeptPictureIsTheWholePicture) {
    TriangleBatch batch;
    batch.AddGradientRect(0, 0, 300, 170, Color::Bytes(90, 140, 220), Color::Bytes(200, 220, 255));  // sky
    batch.AddGradientRect(0, 120, 300, 170, Color::Bytes(60, 120, 40), Color::Bytes(40, 90, 30));    // ground
    const size_t kept = batch.TriangleCount();
    batch.AddGradientRect(0, 0, 300, 170, Color::Bytes(0, 0, 0, 100), Color::Bytes(0, 0, 0, 100));  // a dimming mask
    TriangleBatch panel = TranslucentFan(150, 60, 30, 24, Color::Bytes(250, 200, 40, 220));
    const int base = static_cast<int>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), panel.vertices.begin(), panel.vertices.end());
    for (int i : panel.indices) batch.indices.push_back(base + i);
    for (int supersample : {1, 2}) {
        for (int threads : {1, 3}) {
            SoftwareRasterizer painter(supersample, threads);
            Image whole, under, over;
            painter.Draw(batch, kClear, 300, 170, whole);
            painter.DrawFirst(batch, kept, kClear, 300, 170, under);
            painter.DrawOver(batch, kept, under, over);
            EXPECT_LE(LargestDifference(over, whole), supersample == 1 ? 0 : 1)
                << supersample << " samples, " << threads << " threads";
            // Painting nothing over it leaves the picture as it is.
            painter.DrawOver(batch, batch.TriangleCount(), under, over);
            EXPECT_EQ(over.rgba, under.rgba) << supersample << " samples, " << threads << " threads";
        }
    }
}

// Long batches are set up in pieces side by side; each piece must start with the texture bound
// where it starts, and triangles that only graze the picture's sides must still be painted.
TEST(SoftwareRasterizerTest, LongBatchesKeepTheirTexturesAndEdges) {
    Image blueTexels(2, 2);
    for (size_t i = 0; i < blueTexels.rgba.size(); i += 4) {
        blueTexels.rgba[i + 2] = 255;
        blueTexels.rgba[i + 3] = 255;
    }
    const auto blue = std::make_shared<const Texture>(blueTexels);
    const Color white = Color::Bytes(255, 255, 255), red = Color::Bytes(255, 0, 0);
    // Thin strips of a 40 × 20 picture, two triangles each: `first` to `last` columns, in tenths.
    auto strips = [](TriangleBatch& batch, int first, int last, Color color) {
        for (int i = first; i < last; ++i) {
            const float x0 = static_cast<float>(i) / 10, x1 = static_cast<float>(i + 1) / 10;
            const int a = batch.AddVertex(x0, 0, color, 0, 0), b = batch.AddVertex(x1, 0, color, 1, 0);
            const int c = batch.AddVertex(x1, 20, color, 1, 1), d = batch.AddVertex(x0, 20, color, 0, 1);
            batch.AddTriangle(a, b, c);
            batch.AddTriangle(a, c, d);
        }
    };
    TriangleBatch batch;
    strips(batch, -300, 0, red);  // wholly left of the picture
    batch.UseTexture(blue);
    strips(batch, 0, 200, white);
    batch.UseTexture(nullptr);
    strips(batch, 200, 400, red);
    strips(batch, 400, 700, white);  // wholly right of it
    ASSERT_GT(batch.TriangleCount(), 1000u);
    Image image;
    SoftwareRasterizer(2, 4).Draw(batch, kClear, 40, 20, image);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            if (x < 20) {
                ASSERT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{0, 0, 255})) << x << "," << y;
            } else {
                ASSERT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{255, 0, 0})) << x << "," << y;
            }
        }
    }
}

TEST(SoftwareRasterizerTest, TrianglesFarOutsideThePictureAreClipped) {
    TriangleBatch batch;
    const Color red = Color::Bytes(255, 0, 0);
    batch.AddTriangle(batch.AddVertex(-5000, -5000, red), batch.AddVertex(6000, -4000, red),
                      batch.AddVertex(-4000, 7000, red));
    batch.AddTriangle(batch.AddVertex(100, 100, red), batch.AddVertex(200, 100, red), batch.AddVertex(150, 180, red));
    Image image;
    SoftwareRasterizer(2, 2).Draw(batch, kClear, 32, 32, image);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) ASSERT_EQ(image.Pixel(x, y)[0], 255) << x << "," << y;
    }
}

}  // namespace
