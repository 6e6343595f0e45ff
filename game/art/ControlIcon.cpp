/*
 * Draws the ride controls' icons as layered flat shapes in a unit space centred on the box, where
 * 1 is the box's shorter side and coordinates run from about -0.5 to 0.5. PopulateMesh makes the
 * pen, picks the drawing by kind, and passes the pen to a helper or draws the simpler kinds
 * itself. The two wide kinds make a second pen scaled by height. Later shapes cover earlier ones,
 * so the order of calls is part of each picture.
 */
#include "game/art/ControlIcon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "game/art/UiPen.h"

using engine::Color;
using engine::Vec2;
using engine::ui::UiMesh;

namespace game {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const Color kGlass = Color::Bytes(18, 24, 34, 115);
const Color kGlassCentre = Color::Bytes(44, 54, 70, 115);
const Color kGlyph = Color::Bytes(246, 248, 252);
const Color kGlyphShade = Color::Bytes(188, 196, 210);
const Color kMetal = Color::Bytes(70, 76, 88);
const Color kMetalLight = Color::Bytes(150, 158, 172);
const Color kShadow = Color::Bytes(0, 0, 0, 90);

using Pen = UiPen;

void Face(const Pen& pen, Color accent) {
    // The shadow sits 0.015 low, so it shows as a thin crescent below the rim, which ends at 0.49.
    pen.Disc({0.0f, -0.015f}, 0.5f, kShadow);
    pen.ShadedDisc({}, 0.48f, kGlassCentre, kGlass);
    // The rim spans 0.44 to 0.49 and so covers the glass disc's edge at 0.48.
    pen.Arc({}, 0.44f, 0.49f, 0, 360, accent);
    pen.Arc({}, 0.40f, 0.415f, 100, 170, Color::White().WithAlpha(0.35f));
}

// A pedal plate with ribs, from its hinge at the bottom.
void Pedal(const Pen& pen, float halfWidth, float bottom, float top, int ribs, Color accent) {
    pen.Line({0, bottom - 0.06f}, {0, bottom + 0.02f}, 0.1f, kMetal);
    pen.Disc({0, bottom - 0.07f}, 0.05f, kMetalLight);
    pen.RoundedBox({-halfWidth, bottom}, {halfWidth, top}, 0.06f, kMetal);
    // The inset of 0.025 leaves the darker plate showing as a border; the corner radius shrinks
    // with it.
    pen.RoundedBox({-halfWidth + 0.025f, bottom + 0.025f}, {halfWidth - 0.025f, top - 0.025f}, 0.045f, kGlyphShade);
    // Ribs share the plate's height less a 0.04 margin at each end. The throttle pedal has (0.56 -
    // 0.08) / 5 = 0.096 per rib, and each rib fills 44 percent of its step, leaving gaps between
    // them.
    const float step = (top - bottom - 0.08f) / static_cast<float>(ribs);
    for (int i = 0; i < ribs; ++i) {
        const float y = bottom + 0.04f + step * (static_cast<float>(i) + 0.5f);
        pen.RoundedBox({-halfWidth + 0.06f, y - step * 0.22f}, {halfWidth - 0.06f, y + step * 0.22f}, 0.02f, kMetal);
    }
    // The accent stripe along the top edge says which pedal it is at a glance.
    pen.RoundedBox({-halfWidth + 0.03f, top - 0.05f}, {halfWidth - 0.03f, top - 0.02f}, 0.015f, accent);
}

void TurnArrow(const Pen& pen, bool clockwise) {
    constexpr float kRadius = 0.26f, kThick = 0.075f;
    // The arc runs over the top; its head points the way the bike turns.
    const float from = clockwise ? 200.0f : -20.0f, to = clockwise ? 20.0f : 160.0f;
    // Clockwise runs from 200 down to 20 degrees, so the ends are sorted into rising order for the
    // arc, while `to` still marks where the head goes.
    pen.Arc({}, kRadius - kThick, kRadius + kThick, std::min(from, to), std::max(from, to), kGlyph);
    const float a = to * kPi / 180;
    const Vec2 end{std::cos(a) * kRadius, std::sin(a) * kRadius};
    // Turning this outward unit vector by a quarter gives the tangent. Clockwise, the head is at
    // 20 degrees: radial is about (0.94, 0.34) and the tangent (0.34, -0.94), so the arrow points
    // down and to the right.
    const Vec2 radial{std::cos(a), std::sin(a)};
    // Tangent along the direction of travel.
    const Vec2 tangent = clockwise ? Vec2{radial.y, -radial.x} : Vec2{-radial.y, radial.x};
    constexpr float kHeadHalf = 0.15f, kHeadLength = 0.17f;
    pen.Triangle(end + radial * kHeadHalf, end - radial * kHeadHalf, end + tangent * kHeadLength, kGlyph);
    // A small bike body in the middle, tipped the way it turns.
    const float tip = clockwise ? -0.25f : 0.25f;
    // These are the tilted body's own axes, with tip in radians (0.25 is about 14 degrees). The
    // wheels and body below are placed along them as if the bike stood level.
    const Vec2 along{std::cos(tip), std::sin(tip)}, up{-std::sin(tip), std::cos(tip)};
    pen.Disc(along * -0.09f - up * 0.02f, 0.04f, kGlyphShade);
    pen.Disc(along * 0.09f - up * 0.02f, 0.04f, kGlyphShade);
    pen.Line(along * -0.08f + up * 0.03f, along * 0.08f + up * 0.03f, 0.045f, kGlyphShade);
}

void Nitro(const Pen& pen) {
    const Color blue = Color::Bytes(40, 140, 255), blueDark = Color::Bytes(22, 88, 190);
    const Color flameOuter = Color::Bytes(255, 120, 30), flameInner = Color::Bytes(255, 224, 80);
    // The flame out of the bottle's foot, behind it.
    pen.Polygon({{-0.1f, -0.2f}, {0.1f, -0.2f}, {0.14f, -0.3f}, {0.0f, -0.44f}, {-0.14f, -0.3f}}, flameOuter);
    pen.Polygon({{-0.06f, -0.22f}, {0.06f, -0.22f}, {0.07f, -0.3f}, {0.0f, -0.38f}, {-0.07f, -0.3f}}, flameInner);
    // The bottle starts at -0.24, below the flames' upper edges, so it hides where they begin. The
    // lighter blue box, inset by 0.02, leaves this one as a dark outline.
    pen.RoundedBox({-0.14f, -0.24f}, {0.14f, 0.2f}, 0.1f, blueDark);
    pen.RoundedBox({-0.12f, -0.22f}, {0.12f, 0.18f}, 0.085f, blue);
    pen.RoundedBox({-0.12f, -0.05f}, {0.12f, 0.03f}, 0.01f, kGlyph);
    pen.RoundedBox({-0.08f, -0.2f}, {-0.05f, 0.15f}, 0.015f, Color::White().WithAlpha(0.35f));
    pen.RoundedBox({-0.05f, 0.2f}, {0.05f, 0.27f}, 0.015f, kMetalLight);
    pen.RoundedBox({-0.1f, 0.27f}, {0.1f, 0.31f}, 0.015f, kMetal);
}

void Stopwatch(const Pen& pen) {
    pen.RoundedBox({-0.07f, 0.36f}, {0.07f, 0.46f}, 0.02f, kGlyph);
    pen.Line({0.22f, 0.3f}, {0.3f, 0.38f}, 0.07f, kGlyph);
    // The dial is centred 0.03 low and its top reaches 0.34, which leaves room for the button from
    // 0.36 to 0.46.
    pen.Arc({0, -0.03f}, 0.29f, 0.37f, 0, 360, kGlyph);
    pen.Disc({0, -0.03f}, 0.29f, Color::Bytes(255, 255, 255, 40));
    pen.Line({0, -0.03f}, {0.0f, 0.2f}, 0.06f, kGlyph);
    pen.Line({0, -0.03f}, {0.14f, 0.04f}, 0.06f, kGlyph);
    pen.Disc({0, -0.03f}, 0.05f, kGlyph);
}

}  // namespace

void ControlIcon::PopulateMesh(UiMesh& mesh) {
    const engine::ui::Rect r = rectTransform().rect();
    // Scaling by the shorter side keeps round shapes round and inside a box that is not square.
    const Pen pen{mesh, r.center(), std::min(r.width, r.height)};
    switch (kind) {
        case Kind::Face: Face(pen, accent); break;
        case Kind::ThrottlePedal: Pedal(pen, 0.14f, -0.26f, 0.3f, 5, accent); break;
        case Kind::BrakePedal: Pedal(pen, 0.22f, -0.18f, 0.18f, 3, accent); break;
        case Kind::RotateCW:
        case Kind::RotateCCW: TurnArrow(pen, kind == Kind::RotateCW); break;
        case Kind::Pause:
            pen.Disc({}, 0.5f, kShadow);
            pen.Disc({}, 0.47f, kGlass);
            pen.Arc({}, 0.42f, 0.47f, 0, 360, accent);
            pen.RoundedBox({-0.17f, -0.2f}, {-0.05f, 0.2f}, 0.03f, kGlyph);
            pen.RoundedBox({0.05f, -0.2f}, {0.17f, 0.2f}, 0.03f, kGlyph);
            break;
        case Kind::Nitro: Nitro(pen); break;
        case Kind::VideoBadge: {
            // Drawn across the whole box, which is wider than tall.
            const Pen wide{mesh, r.center(), r.height};
            // Half the box's width in units of its height: a box of 120 by 60 gives 1.0, so the
            // tag runs from -1 to 1 across.
            const float half = r.width / r.height / 2;
            wide.RoundedBox({-half, -0.5f}, {half, 0.5f}, 0.18f, Color::Bytes(232, 52, 60));
            wide.Triangle({-0.14f, -0.22f}, {-0.14f, 0.22f}, {0.2f, 0.0f}, kGlyph);
            break;
        }
        case Kind::FreeBadge:
            pen.Disc({}, 0.5f, Color::Bytes(255, 255, 255));
            // The smaller green disc leaves the white one showing as a ring 0.08 wide.
            pen.Disc({}, 0.42f, Color::Bytes(60, 196, 92));
            break;
        case Kind::ClockPlate: {
            const Pen wide{mesh, r.center(), r.height};
            const float half = r.width / r.height / 2;
            // A corner radius of half the height makes the ends full semicircles. The inner plate
            // is inset by 0.04 and its radius drops by the same amount, so the border keeps an
            // even width.
            wide.RoundedBox({-half, -0.5f}, {half, 0.5f}, 0.5f, Color::Bytes(14, 20, 30, 160));
            wide.RoundedBox({-half + 0.04f, -0.46f}, {half - 0.04f, 0.46f}, 0.46f, Color::Bytes(36, 46, 62, 150));
            break;
        }
        case Kind::Stopwatch: Stopwatch(pen); break;
    }
}

}  // namespace game
