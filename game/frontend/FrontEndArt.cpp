/*
 * Draws the front end's own icons and panels as shapes added to a UI mesh. PopulateMesh picks one
 * drawing by kind and hands it one of two pens centred on the box: the first is scaled by the
 * shorter side, so an icon keeps its proportions, the second by the height, so a panel can reach
 * both side edges. Drawings give their points as fractions of that scale, with y upwards, and
 * later shapes cover earlier ones. A last pass tints the vertices added here.
 */
#include "game/frontend/FrontEndArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/art/UiPen.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color kGlyph = Color::Bytes(250, 250, 252);
constexpr Color kWheelColours[6] = {Color::Bytes(232, 70, 64),   Color::Bytes(255, 186, 40),
                                    Color::Bytes(70, 196, 96),   Color::Bytes(84, 170, 255),
                                    Color::Bytes(170, 100, 230), Color::Bytes(255, 140, 40)};
constexpr float kSectorDegrees = 60;

void Backdrop(const UiPen& wide, float half) {
    wide.GradientBox({-half, -0.5f}, {half, 0.5f}, Color::Bytes(22, 34, 78), Color::Bytes(240, 136, 84));
    wide.Disc({half * 0.45f, -0.05f}, 0.16f, Color::Bytes(255, 214, 140));
    // Three rows of hills, the nearest darkest.
    const Color hills[3] = {Color::Bytes(120, 70, 110), Color::Bytes(74, 46, 86), Color::Bytes(34, 26, 52)};
    // Rows go from far to near, so each covers the foot of the one before: the bases lie at -0.12,
    // -0.24 and -0.36.
    for (int row = 0; row < 3; ++row) {
        const float base = -0.12f - 0.12f * static_cast<float>(row);
        const float height = 0.1f + 0.04f * static_cast<float>(row);
        constexpr int kBumps = 7;
        for (int i = 0; i <= kBumps; ++i) {
            // Eight bumps run from edge to edge, and each row is shifted 0.1 further right so that
            // the bumps of two rows don't line up.
            const float x = -half + 2 * half * static_cast<float>(i) / kBumps + 0.1f * static_cast<float>(row);
            wide.Ellipse({x, base}, {half / kBumps * 1.4f, height}, hills[row]);
        }
        // Fills the row from its base to the bottom edge; the same colour twice makes a flat fill.
        wide.GradientBox({-half, -0.5f}, {half, base}, hills[row], hills[row]);
    }
}

void Lock(const UiPen& pen) {
    // The shackle comes first: its ends at y 0.08 disappear under the body, whose top is at 0.1.
    pen.Arc({0, 0.08f}, 0.16f, 0.24f, 0, 180, kGlyph);
    pen.RoundedBox({-0.28f, -0.36f}, {0.28f, 0.1f}, 0.06f, Color::Bytes(255, 196, 40));
    pen.Disc({0, -0.1f}, 0.06f, Color::Bytes(60, 40, 10));
    pen.Line({0, -0.12f}, {0, -0.24f}, 0.05f, Color::Bytes(60, 40, 10));
}

void Check(const UiPen& pen, Color accent) {
    pen.Disc({0, 0}, 0.48f, accent);
    pen.Line({-0.22f, 0.0f}, {-0.06f, -0.18f}, 0.1f, kGlyph);
    pen.Line({-0.06f, -0.18f}, {0.26f, 0.2f}, 0.1f, kGlyph);
}

void Wheel(const UiPen& pen) {
    pen.Disc({0, 0}, 0.5f, Color::Bytes(250, 224, 150));
    for (int i = 0; i < 6; ++i) {
        // Sector i centred on the pointer (up) after the wheel turned i sectors clockwise.
        const float centre = 90 + kSectorDegrees * static_cast<float>(i);
        // Angles grow anticlockwise, so sector 0 covers 60 to 120 degrees and sector 1 covers 120
        // to 180. The inner radius of 0.06 is hidden by the hub of 0.08 drawn last.
        pen.Arc({0, 0}, 0.06f, 0.46f, centre - kSectorDegrees / 2, centre + kSectorDegrees / 2, kWheelColours[i]);
    }
    for (int i = 0; i < 6; ++i) {
        // The half sector puts the line on a border between two colours: 120 degrees for i = 0.
        // The stud sits at 0.48, on the rim between the sectors' 0.46 and the disc's 0.5.
        const float a = (90 + kSectorDegrees * (static_cast<float>(i) + 0.5f)) * engine::kDegToRad;
        pen.Line({0, 0}, {0.46f * std::cos(a), 0.46f * std::sin(a)}, 0.012f, kGlyph);
        pen.Disc({0.48f * std::cos(a), 0.48f * std::sin(a)}, 0.015f, Color::Bytes(255, 255, 230));
    }
    pen.Disc({0, 0}, 0.08f, Color::Bytes(60, 50, 70));
}

void Gear(const UiPen& pen) {
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = 360.f * engine::kDegToRad * static_cast<float>(i) / kTeeth;
        const Vec2 along{std::cos(a), std::sin(a)}, across{-along.y, along.x};
        const Vec2 c = along * 0.3f;
        // A tooth narrows from 0.16 wide at radius 0.2 to 0.12 at radius 0.42; the disc of 0.3
        // drawn afterwards covers its root.
        pen.Polygon({c - across * 0.08f - along * 0.1f, c - across * 0.06f + along * 0.12f,
                     c + across * 0.06f + along * 0.12f, c + across * 0.08f - along * 0.1f},
                    kGlyph);
    }
    pen.Disc({0, 0}, 0.3f, kGlyph);
    pen.Disc({0, 0}, 0.12f, Color::Bytes(84, 170, 255));
}

}  // namespace

void FrontEndArt::PopulateMesh(engine::ui::UiMesh& mesh) {
    const engine::ui::Rect r = rectTransform().rect();
    // An empty box draws nothing, which also keeps the division by the height below from meeting
    // zero.
    if (r.width <= 0 || r.height <= 0) return;
    const size_t first = mesh.vertices.size();
    const UiPen pen{mesh, r.center(), std::min(r.width, r.height)};
    const UiPen wide{mesh, r.center(), r.height};
    // The side edges in units of the height: a 400 by 100 box gives 2, so x runs from -2 to 2
    // while y runs from -0.5 to 0.5.
    const float half = r.width / r.height / 2;
    switch (kind) {
        case Kind::Backdrop: Backdrop(wide, half); break;
        case Kind::Lock: Lock(pen); break;
        case Kind::Check: Check(pen, accent); break;
        case Kind::Arrow:
            pen.Line({-0.12f, 0.3f}, {0.16f, 0.0f}, 0.12f, kGlyph);
            pen.Line({0.16f, 0.0f}, {-0.12f, -0.3f}, 0.12f, kGlyph);
            break;
        case Kind::Wheel: Wheel(pen); break;
        case Kind::Pointer:
            pen.Polygon({{-0.3f, 0.4f}, {0.3f, 0.4f}, {0, -0.45f}}, accent);
            pen.Disc({0, 0.3f}, 0.14f, kGlyph);
            break;
        case Kind::Cell: wide.RoundedBox({-half, -0.5f}, {half, 0.5f}, 0.18f, accent); break;
        case Kind::Frame: {
            constexpr float t = 0.14f;
            wide.RoundedBox({-half, 0.5f - t}, {half, 0.5f}, 0.05f, accent);
            wide.RoundedBox({-half, -0.5f}, {half, -0.5f + t}, 0.05f, accent);
            wide.RoundedBox({-half, -0.5f}, {-half + t, 0.5f}, 0.05f, accent);
            wide.RoundedBox({half - t, -0.5f}, {half, 0.5f}, 0.05f, accent);
            break;
        }
        // A corner radius of half the height makes the ends round.
        case Kind::Track: wide.RoundedBox({-half, -0.5f}, {half, 0.5f}, 0.5f, accent); break;
        case Kind::Gear: Gear(pen); break;
    }
    const Color tone = drawColor();
    // Multiplying keeps the drawing's own colours under a white tone; starting at `first` leaves
    // vertices that were already in the mesh alone.
    for (size_t i = first; i < mesh.vertices.size(); ++i) mesh.vertices[i].color = mesh.vertices[i].color * tone;
}

}  // namespace game
