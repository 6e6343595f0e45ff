#include "game/art/BackdropArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/Shapes.h"
#include "game/art/Palette.h"

using engine::Color;
using engine::Mesh;
using engine::Vec2;

namespace game::backdrop {
namespace {

constexpr float kFloorDepth = 300;     // metres a silhouette reaches below its base, so no gap shows under it
constexpr float kBlockOverlap = 0.1f;  // metres the columns reach into the block under them
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

float Fraction(float v) { return v - std::floor(v); }

// 0 at the ends, 1 in the middle, smooth: the shape of a soft bump over 0..1.
float Bump(float t) { return 0.5f - 0.5f * std::cos(kTwoPi * std::clamp(t, 0.0f, 1.0f)); }

// Features (a dune, a mesa, a peak) one per cell of `size` metres, each with its own look from
// the cell's index: calls `at` with the position inside the cell (0..1) and the cell's index.
template <typename F>
float InCell(float x, float size, float seed, F at) {
    const float u = x / size + seed;
    const float cell = std::floor(u);
    return at(u - cell, static_cast<std::uint32_t>(static_cast<std::int64_t>(cell) & 0x7fffffff));
}

}  // namespace

Skyline Hills(float base, float height, float wavelength, float seed) {
    return [=](float x) {
        const float w = kTwoPi / wavelength;
        const float y = 0.55f + 0.28f * std::sin(x * w + seed) + 0.12f * std::sin(x * w * 2.3f + seed * 1.7f) +
                        0.05f * std::sin(x * w * 5.1f + seed * 0.3f);
        return base + height * y;
    };
}

Skyline Dunes(float base, float height, float wavelength, float seed) {
    return [=](float x) {
        return base + height * InCell(x, wavelength, seed, [](float p, std::uint32_t cell) {
                          // The crest sits two thirds along: a long slope up, a short steep face down.
                          const float crest = 0.62f + 0.12f * Scatter(cell, 41);
                          const float size = 0.45f + 0.55f * Scatter(cell, 42);
                          const float up = p < crest
                                               ? std::pow(std::sin(0.5f * std::numbers::pi_v<float> * p / crest), 1.6f)
                                               : std::pow(1 - (p - crest) / (1 - crest), 1.8f);
                          return 0.15f + 0.85f * size * up;
                      });
    };
}

Skyline Mesas(float base, float height, float spacing, float seed) {
    return [=](float x) {
        return base + height * InCell(x, spacing, seed, [](float p, std::uint32_t cell) {
                          // Some cells hold a wide mesa, some a narrow butte, some only the plain.
                          const float kind = Scatter(cell, 51);
                          if (kind < 0.25f) return 0.08f + 0.06f * Bump(p);
                          const float width =
                              kind < 0.6f ? 0.35f + 0.15f * Scatter(cell, 52) : 0.6f + 0.2f * Scatter(cell, 52);
                          const float left = 0.5f * (1 - width), right = left + width;
                          const float side = 0.05f;  // of the cell, each sheer side and its scree
                          const float top = 0.55f + 0.45f * Scatter(cell, 53);
                          float y = 0.08f;
                          if (p > left - side && p < right + side) {
                              const float rise = p < left    ? (p - (left - side)) / side
                                                 : p > right ? (right + side - p) / side
                                                             : 1;
                              // Scree at the foot, then the sheer face; a notch or two in the top.
                              const float face = rise < 0.35f ? rise * 0.6f : 0.21f + (rise - 0.35f) / 0.65f * 0.79f;
                              const float notch = 0.04f * Bump(Fraction(p * 7 + Scatter(cell, 54)));
                              y = std::max(y, top * face - notch);
                          }
                          return y;
                      });
    };
}

Skyline Peaks(float base, float height, float spacing, float seed) {
    return [=](float x) {
        return base + height * InCell(x, spacing, seed, [](float p, std::uint32_t cell) {
                          const float summit = 0.35f + 0.3f * Scatter(cell, 61);
                          const float tall = 0.55f + 0.45f * Scatter(cell, 62);
                          // Straight flanks to a sharp summit, broken by a shoulder and small crags.
                          const float flank = p < summit ? p / summit : (1 - p) / (1 - summit);
                          const float shoulder = 0.18f * Bump(Fraction(p * 2.7f + Scatter(cell, 63)));
                          const float crag = 0.05f * std::fabs(std::sin(p * 37 + static_cast<float>(cell)));
                          return 0.1f + tall * (0.8f * flank + shoulder * flank) + crag * flank;
                      });
    };
}

Mesh Silhouette(float x0, float x1, float step, const Skyline& top, float hazeDrop, Color crest, Color haze) {
    Mesh mesh;
    const Color foot = Color::Lerp(crest, haze, 0.35f);
    const int n = std::max(1, static_cast<int>((x1 - x0) / step)) + 1;
    float lowest = std::numeric_limits<float>::infinity();
    for (int i = 0; i <= n; ++i) lowest = std::min(lowest, top(x0 + static_cast<float>(i) * step));
    // Every column fades alike from the skyline into the haze, then down to one foot line; under
    // it the layer is one colour, one wide block instead of a column per point.
    const float footY = lowest - hazeDrop;
    for (int i = 0; i <= n; ++i) {
        const float x = x0 + static_cast<float>(i) * step;
        const float y = top(x);
        mesh.AddVertex({x, y, 0}, crest);
        mesh.AddVertex({x, y - hazeDrop, 0}, foot);
        mesh.AddVertex({x, footY - kBlockOverlap, 0}, foot);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
        for (std::uint32_t row = 0; row < 2; ++row) {
            const std::uint32_t a = 3 * i + row, b = a + 1, c = a + 3, d = a + 4;
            mesh.AddTriangle(a, c, d);
            mesh.AddTriangle(a, d, b);
        }
    }
    const float right = x0 + static_cast<float>(n) * step;
    engine::shapes::AddRect(mesh, {x0, lowest - kFloorDepth}, {right, footY}, foot);
    return mesh;
}

void AddSnowCaps(Mesh& mesh, float x0, float x1, float step, const Skyline& top, float snowline, float depth,
                 Color snow) {
    for (float x = x0; x < x1; x += step) {
        const float a = top(x), b = top(x + step);
        if (a <= snowline && b <= snowline) continue;
        // Down from the skyline to the snowline, at most `depth`, ragged at its foot.
        const float ragA = 0.15f * depth * Scatter(static_cast<std::uint32_t>(std::fabs(x) * 4), 71);
        const float ragB = 0.15f * depth * Scatter(static_cast<std::uint32_t>(std::fabs(x + step) * 4), 71);
        const float footA = std::max(snowline, a - depth + ragA), footB = std::max(snowline, b - depth + ragB);
        const Vec2 quad[] = {{x, std::max(a, footA)}, {x, footA}, {x + step, footB}, {x + step, std::max(b, footB)}};
        engine::shapes::AddConvex(mesh, quad, snow);
    }
}

void AddStrata(Mesh& mesh, float x0, float x1, float step, const Skyline& top, float above, float depth, Color band) {
    for (float x = x0; x < x1; x += step) {
        const float a = top(x), b = top(x + step);
        if (a < above || b < above) continue;
        const Vec2 quad[] = {
            {x, a - depth * 0.55f}, {x, a - depth}, {x + step, b - depth}, {x + step, b - depth * 0.55f}};
        engine::shapes::AddConvex(mesh, quad, band);
    }
}

void AddPines(Mesh& mesh, float x0, float x1, const Skyline& top, float spacing, float size, Color needles,
              Color snow) {
    const auto count = static_cast<std::uint32_t>(std::max(0.0f, (x1 - x0) / spacing));
    for (std::uint32_t i = 0; i < count; ++i) {
        if (Scatter(i, 81) < 0.25f) continue;  // clearings
        const float x = x0 + (static_cast<float>(i) + Scatter(i, 82)) * spacing;
        const float h = size * (0.6f + 0.7f * Scatter(i, 83));
        const float w = h * 0.42f;
        const float y = top(x) - 0.1f * h;
        // Three tiers of needles, the top one snowy.
        for (int tier = 0; tier < 3; ++tier) {
            const float t = static_cast<float>(tier);
            const float bottom = y + h * (0.12f + 0.26f * t), tip = y + h * (0.55f + 0.22f * t);
            const float half = w * (1 - 0.27f * t);
            engine::shapes::AddTriangle(mesh, {x - half, bottom}, {x + half, bottom}, {x, tip}, needles);
        }
        engine::shapes::AddTriangle(mesh, {x - w * 0.24f, y + h * 0.86f}, {x + w * 0.24f, y + h * 0.86f},
                                    {x, y + h * 1.0f}, snow);
    }
}

Mesh Clouds(float x0, float x1, float height, float spacing, Color body, Color belly) {
    Mesh mesh;
    const int count = static_cast<int>((x1 - x0) / spacing);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        if (Scatter(k, 31) < 0.3f) continue;
        const float size = 7 + 10 * Scatter(k, 32);
        const Vec2 c{x0 + (static_cast<float>(i) + Scatter(k, 33)) * spacing, height + 40 * Scatter(k, 34)};
        // A flat-bottomed puff: a shaded belly, then round tops.
        engine::shapes::AddEllipse(mesh, c + Vec2{0, size * 0.08f}, {size * 1.15f, size * 0.32f}, belly);
        engine::shapes::AddCircle(mesh, c + Vec2{-size * 0.5f, size * 0.25f}, size * 0.38f, body);
        engine::shapes::AddCircle(mesh, c + Vec2{size * 0.05f, size * 0.45f}, size * 0.52f, body);
        engine::shapes::AddCircle(mesh, c + Vec2{size * 0.6f, size * 0.22f}, size * 0.34f, body);
        engine::shapes::AddEllipse(mesh, c + Vec2{0, size * 0.18f}, {size * 1.0f, size * 0.26f}, body);
    }
    return mesh;
}

}  // namespace game::backdrop
