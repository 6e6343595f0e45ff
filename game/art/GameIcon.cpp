/*
 * Paints a square picture: gradient sky, sun and ridge, then the bike's frame and wheels, all
 * collected as triangles in one batch and rasterised in software. Shapes are built in metres with
 * y up and pass through one mapping into pixels, which drops depth, so the order of adding is the
 * order of painting. Only after rasterising is the alpha scaled down at the corners to give the
 * rounded outline.
 */
#include "game/art/GameIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/Shapes.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TriangleBatch.h"
#include "game/art/BikeArt.h"
#include "game/vehicle/BikeGeometry.h"

namespace game {
namespace {

// The picture spans this many metres of the scene on each side.
constexpr float kSceneMetres = 4;
constexpr float kBikeLean = 18;         // deg, nose up the ridge
constexpr float kCornerRadius = 0.18f;  // of the side
constexpr int kIconSupersample = 4;
constexpr engine::Color kSkyTop = engine::Color::Bytes(38, 52, 110);
constexpr engine::Color kSkyLow = engine::Color::Bytes(246, 150, 82);
constexpr engine::Color kSun = engine::Color::Bytes(255, 214, 120);
constexpr engine::Color kRidge = engine::Color::Bytes(58, 44, 40);

// Turns counter-clockwise about the origin while y points up: {1, 0} by 90 degrees becomes {0, 1}.
engine::Vec2 Rotated(engine::Vec2 p, float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return {p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
}

// Mesh vertices (metres, y up, the scene's centre at 0) into the picture's pixels.
void AddToBatch(engine::TriangleBatch& batch, const engine::Mesh& mesh, engine::Vec2 offset, float degrees, int size) {
    // At size 128 a metre is 32 pixels, so the scene's point (1, 0.9) lands at (96, 35.2); y is
    // flipped because picture rows run downwards.
    const float scale = static_cast<float>(size) / kSceneMetres;
    // Taken before any vertex is added: a mesh counts its indices from 0, while the batch already
    // holds earlier meshes.
    const int base = static_cast<int>(batch.vertices.size());
    for (const engine::MeshVertex& v : mesh.vertices) {
        // The mesh turns about its own origin first and is moved after, so the offset itself is
        // never rotated.
        const engine::Vec2 p = Rotated({v.position.x, v.position.y}, degrees) + offset;
        batch.AddVertex((p.x + kSceneMetres / 2) * scale, (kSceneMetres / 2 - p.y) * scale, v.color);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        batch.AddTriangle(base + static_cast<int>(mesh.indices[i]), base + static_cast<int>(mesh.indices[i + 1]),
                          base + static_cast<int>(mesh.indices[i + 2]));
    }
}

// Coverage of a rounded square at a pixel centre, smoothed over one pixel.
float Coverage(float x, float y, float size) {
    // The distance is measured from the inner square that remains once the corner radius is taken
    // off. At size 100 the corner pixel (0.5, 0.5) gets 18 - 24.7 + 0.5, clamped to 0, while (0.5,
    // 50) on the edge gets 1.
    const float r = kCornerRadius * size, half = size / 2;
    const float dx = std::max(std::abs(x - half) - (half - r), 0.0f);
    const float dy = std::max(std::abs(y - half) - (half - r), 0.0f);
    return std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

}  // namespace

engine::Image PaintGameIcon(int size) {
    // A smaller request still returns a 16 pixel picture, so callers must read the size from the
    // image.
    size = std::max(size, 16);
    engine::TriangleBatch batch;
    const float s = static_cast<float>(size);
    batch.AddGradientRect(0, 0, s, s, kSkyTop, kSkyLow);

    engine::Mesh backdrop;
    engine::shapes::AddCircle(backdrop, {1.0f, 0.9f}, 0.55f, kSun);
    const float slope = std::tan(kBikeLean * 3.14159265f / 180);
    engine::shapes::AddPolygon(
        backdrop, {{-2.2f, -2.2f}, {2.2f, -2.2f}, {2.2f, -1.0f + 2.2f * slope}, {-2.2f, -1.0f - 2.2f * slope}}, kRidge);
    AddToBatch(batch, backdrop, {0, 0}, 0, size);

    const BikeGeometry geometry;
    const BikeColours& colours = BikePalette(1);
    // The bike stands on the ridge: its wheels' bottoms on the slope.
    const engine::Vec2 at{0.05f, -1.06f + 0.05f * slope + geometry.backWheelRadius - geometry.backWheelPosition.y};
    AddToBatch(batch, BikeArt::BuildFrame(geometry, colours), at, kBikeLean, size);
    for (bool front : {false, true}) {
        // The axle is turned here because AddToBatch leaves offsets unturned; without it the
        // wheels would miss the leaning frame.
        const engine::Vec2 axle = Rotated(front ? geometry.frontWheelPosition : geometry.backWheelPosition, kBikeLean);
        const float radius = front ? geometry.frontWheelRadius : geometry.backWheelRadius;
        AddToBatch(batch, BikeArt::BuildWheel(radius, front, colours), at + axle, kBikeLean, size);
    }

    engine::SoftwareRasterizer rasterizer(kIconSupersample, 1);
    engine::Image icon;
    rasterizer.Draw(batch, kSkyTop, size, size, icon);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = icon.Pixel(x, y);
            p[3] = static_cast<std::uint8_t>(
                std::lround(p[3] * Coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, s)));
        }
    }
    return icon;
}

}  // namespace game
