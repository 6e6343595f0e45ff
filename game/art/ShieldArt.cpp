/*
 * Builds the mesh of a see-through bubble from stacked translucent discs and rings. Build adds
 * them back to front, and AddRing supplies the rim, the inner ring and the shine.
 */
#include "game/art/ShieldArt.h"

#include <cmath>
#include <numbers>

#include "engine/render/Shapes.h"

using engine::Color;
using engine::Mesh;
using engine::Vec2;
namespace shapes = engine::shapes;

namespace game {
namespace {

// A ring as a strip of quads between two radii.
void AddRing(Mesh& m, Vec2 c, float inner, float outer, Color color, float fromDeg = 0, float toDeg = 360) {
    constexpr int kSegments = 64;
    const float a0 = fromDeg * std::numbers::pi_v<float> / 180, a1 = toDeg * std::numbers::pi_v<float> / 180;
    // The number of quads is fixed, so a short arc is simply finer. Each quad ends at the angle
    // where the next begins, which leaves no gaps. `toDeg` should exceed `fromDeg`, or the corners
    // run the other way round.
    for (int i = 0; i < kSegments; ++i) {
        const float u = a0 + (a1 - a0) * static_cast<float>(i) / kSegments;
        const float v = a0 + (a1 - a0) * static_cast<float>(i + 1) / kSegments;
        const Vec2 q[] = {c + Vec2{std::cos(u), std::sin(u)} * inner, c + Vec2{std::cos(u), std::sin(u)} * outer,
                          c + Vec2{std::cos(v), std::sin(v)} * outer, c + Vec2{std::cos(v), std::sin(v)} * inner};
        shapes::AddConvex(m, q, color);
    }
}

}  // namespace

Mesh ShieldArt::Build(float radius, Tint tint) {
    const Color rim = tint == Tint::Blue ? Color::Bytes(96, 200, 255) : Color::Bytes(255, 86, 72);
    const Color deep = tint == Tint::Blue ? Color::Bytes(40, 120, 255) : Color::Bytes(220, 40, 40);
    Mesh m;
    shapes::AddCircle(m, {}, radius, deep.WithAlpha(0.16f));
    // Over the first disc this raises the tint in the middle from 0.16 to about 0.23, leaving the
    // outer fifth clearer.
    shapes::AddCircle(m, {}, radius * 0.8f, deep.WithAlpha(0.08f));
    AddRing(m, {}, radius * 0.93f, radius, rim.WithAlpha(0.85f));
    AddRing(m, {}, radius * 0.84f, radius * 0.865f, rim.WithAlpha(0.35f));
    // The shine: a crescent at the upper left.
    AddRing(m, {}, radius * 0.7f, radius * 0.8f, Color::White().WithAlpha(0.45f), 110, 165);
    // The dot lies about 0.72 of the radius out at roughly 136 degrees, on the crescent itself.
    shapes::AddCircle(m, {-radius * 0.52f, radius * 0.5f}, radius * 0.06f, Color::White().WithAlpha(0.6f));
    return m;
}

}  // namespace game
