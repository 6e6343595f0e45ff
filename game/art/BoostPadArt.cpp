#include "game/art/BoostPadArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Shapes.h"

using engine::Color;
using engine::Mesh;
using engine::Vec2;
namespace shapes = engine::shapes;

namespace game {
namespace {

constexpr float kPlateTop = 0.2f;       // m above the ground line
constexpr float kPlateSink = 0.12f;     // m below it, so it sits in the ground on a slope
constexpr float kBevel = 0.22f;         // m the plate's ends slope over
constexpr float kStripInset = 0.08f;    // m between the plate's edge and the chevron strip
constexpr float kChevronPitch = 0.55f;  // m between chevrons
constexpr float kChevronDepth = 0.24f;  // m from a chevron's tip to its arms
constexpr float kChevronWidth = 0.12f;  // m, stroke
constexpr float kGlowHeight = 1.2f;     // m

const Color kSteel = Color::Bytes(58, 64, 74);
const Color kSteelLight = Color::Bytes(104, 112, 126);
const Color kStrip = Color::Bytes(40, 34, 30);
const Color kChevronHot = Color::Bytes(255, 214, 64);
const Color kChevronWarm = Color::Bytes(255, 128, 32);
const Color kBolt = Color::Bytes(150, 158, 170);

}  // namespace

Mesh BoostPadArt::Build(float width, bool backward) {
    Mesh m;
    const float half = width / 2;
    const float dir = backward ? -1.0f : 1.0f;

    // The glow behind everything, fading upwards.
    shapes::AddGradientRect(m, {-half + kBevel, kPlateTop}, {half - kBevel, kPlateTop + kGlowHeight},
                            kChevronHot.WithAlpha(0.42f), kChevronHot.WithAlpha(0));

    const Vec2 plate[] = {
        {-half, -kPlateSink}, {half, -kPlateSink}, {half - kBevel, kPlateTop}, {-half + kBevel, kPlateTop}};
    shapes::AddConvex(m, plate, kSteel);
    shapes::AddLine(m, {-half + kBevel, kPlateTop - 0.015f}, {half - kBevel, kPlateTop - 0.015f}, 0.03f, kSteelLight);

    const float stripLeft = -half + kBevel + kStripInset, stripRight = half - kBevel - kStripInset;
    const float stripBottom = -kPlateSink + 0.06f, stripTop = kPlateTop - 0.05f;
    shapes::AddRect(m, {stripLeft, stripBottom}, {stripRight, stripTop}, kStrip);

    // Chevrons across the strip, warm at the back and hot at the front.
    const float mid = (stripBottom + stripTop) / 2, armY = (stripTop - stripBottom) / 2 - 0.01f;
    const int count = std::max(1, static_cast<int>((stripRight - stripLeft - kChevronDepth) / kChevronPitch) + 1);
    const float span = static_cast<float>(count - 1) * kChevronPitch + kChevronDepth;
    const float start = -span / 2;
    for (int i = 0; i < count; ++i) {
        const float t = count == 1 ? 1 : static_cast<float>(i) / static_cast<float>(count - 1);
        const Color c = Color::Lerp(kChevronWarm, kChevronHot, t);
        // Along the push: index 0 at the back.
        const float back = dir * (start + static_cast<float>(i) * kChevronPitch);
        const float tip = back + dir * kChevronDepth;
        shapes::AddLine(m, {back, mid + armY}, {tip, mid}, kChevronWidth, c);
        shapes::AddLine(m, {back, mid - armY}, {tip, mid}, kChevronWidth, c);
        shapes::AddCircle(m, {tip, mid}, kChevronWidth / 2, c);
    }

    for (float x : {-half + kBevel * 0.55f, half - kBevel * 0.55f}) shapes::AddCircle(m, {x, 0.0f}, 0.035f, kBolt);
    return m;
}

}  // namespace game
