/*
 * Builds the water's triangles afresh for each frame from game time and the object's settings, so
 * no motion state is carried from one frame to the next. Rebuild clears the mesh, then appends the
 * body, the rolling surface band with its bright crest line and the foam flecks, and stops there
 * unless a waterfall is wanted. Flecks and streaks differ through Scatter, called every frame with
 * the item's index and a fixed number for each property, rather than through stored values.
 */
#include "game/art/WaterArt.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/render/Shapes.h"
#include "game/art/Palette.h"

using engine::Color;
using engine::Vec2;
namespace shapes = engine::shapes;

namespace game {
namespace {

const Color kDeep = Color::Bytes(24, 70, 128, 235);
const Color kShallow = Color::Bytes(58, 146, 206, 225);
const Color kSurface = Color::Bytes(120, 198, 236, 240);
const Color kFoam = Color::Bytes(236, 248, 255, 235);
const Color kRock = Color::Bytes(96, 92, 98);

}  // namespace

void WaterArt::PrepareForDraw() { Rebuild(engine::Time::GameTime()); }

void WaterArt::Rebuild(double t) {
    mesh_.Clear();
    // Wrapping at 160 m keeps the float small, and so precise, in a long game. The waves don't
    // jump when it wraps at t = 200 s: 160 is 100 wavelengths for the first sine and, times 0.6,
    // 96 is 60 wavelengths for the second.
    const float phase = static_cast<float>(std::fmod(t * kWaveSpeed, kWaveLength * 100.0));
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    // The two sines add up to at most 1.5 × 0.09 = 0.135 m either way, so even a trough stays
    // above the band's lower edge at -0.16.
    auto wave = [&](float x) {
        return kWaveHeight * std::sin(kTwoPi * (x - phase) / kWaveLength) +
               0.5f * kWaveHeight * std::sin(kTwoPi * (x * 1.7f + phase * 0.6f) / kWaveLength);
    };

    shapes::AddGradientRect(mesh_, {0, -depth}, {width, -0.15f}, kDeep, kShallow);
    // The surface band follows the waves: a strip of columns, the same triangles every frame, so
    // nothing is triangulated while the water rolls.
    const int steps = std::max(2, static_cast<int>(width / 0.25f));
    const Color band = kShallow.Scaled(1.1f);
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int i = 0; i <= steps; ++i) {
        const float x = width * static_cast<float>(i) / static_cast<float>(steps);
        mesh_.AddVertex({x, wave(x), 0}, band);
        mesh_.AddVertex({x, -0.16f, 0}, band);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(steps); ++i) {
        const std::uint32_t top = first + 2 * i, bottom = top + 1, nextTop = top + 2, nextBottom = top + 3;
        mesh_.AddTriangle(top, nextTop, nextBottom);
        mesh_.AddTriangle(top, nextBottom, bottom);
    }
    for (int i = 0; i < steps; ++i) {
        const float x0 = width * static_cast<float>(i) / static_cast<float>(steps);
        const float x1 = width * static_cast<float>(i + 1) / static_cast<float>(steps);
        shapes::AddLine(mesh_, {x0, wave(x0)}, {x1, wave(x1)}, 0.07f, kSurface);
    }
    // Foam flecks drift downstream and wrap round.
    const int flecks = std::max(1, static_cast<int>(width / 1.3f));
    for (int i = 0; i < flecks; ++i) {
        const float speed = kWaveSpeed * (0.6f + 0.8f * Scatter(static_cast<std::uint32_t>(i), 21));
        const float x =
            std::fmod(width * Scatter(static_cast<std::uint32_t>(i), 22) + static_cast<float>(t) * speed, width);
        const float y = -0.25f - (depth - 0.4f) * 0.5f * Scatter(static_cast<std::uint32_t>(i), 23);
        const float len = 0.25f + 0.3f * Scatter(static_cast<std::uint32_t>(i), 24);
        // The right end is cut at width, so a fleck about to wrap doesn't stick out past the
        // water.
        shapes::AddLine(mesh_, {x, y}, {std::min(width, x + len), y}, 0.05f, kFoam.WithAlpha(0.55f));
    }
    if (!waterfall) return;

    // The fall: a sheet from the cliff top onto the left end, streaks rushing down, spray below.
    const float top = fall;
    shapes::AddGradientRect(mesh_, {0, -0.1f}, {kFallWidth, top}, kShallow, kSurface);
    for (int i = 0; i < 7; ++i) {
        const float x = kFallWidth * (0.1f + 0.8f * static_cast<float>(i) / 6);
        const float len = 0.6f + 0.6f * Scatter(static_cast<std::uint32_t>(i), 31);
        // With a top of 6 m and 5 m/s, a streak runs down in 1.2 s and starts over at the top. top
        // is the divisor, so it must not be 0.
        const float y =
            top - std::fmod(static_cast<float>(t) * kFallSpeed + top * Scatter(static_cast<std::uint32_t>(i), 32), top);
        shapes::AddLine(mesh_, {x, std::min(top, y + len)}, {x, std::max(0.0f, y)}, 0.08f, kFoam.WithAlpha(0.7f));
    }
    shapes::AddEllipse(mesh_, {-0.2f, top}, {0.6f, 0.35f}, kRock);
    for (int i = 0; i < 5; ++i) {
        const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(t) * 6 + static_cast<float>(i) * 1.3f);
        shapes::AddCircle(mesh_, {kFallWidth * (0.1f + 0.2f * static_cast<float>(i)), 0.05f}, 0.25f + 0.15f * pulse,
                          kFoam.WithAlpha(0.8f));
    }
}

}  // namespace game
