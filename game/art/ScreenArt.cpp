/*
 * Builds small pictures out of flat coloured shapes and appends them to a UI mesh. PopulateMesh
 * picks the drawing for the current kind and hands it a UiPen, which places unit coordinates in
 * the box with the origin at its centre and y pointing up. Card, Ribbon and Button take the height
 * as their unit and receive half the width as a ratio, Bike has a unit of its own, and the rest
 * use the shorter side. Later shapes cover earlier ones, so shadows and rims come before faces. A
 * last pass multiplies the new vertices by the draw colour, which leaves fades out of the drawing
 * functions.
 */
#include "game/art/ScreenArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "game/art/BikeArt.h"
#include "game/art/UiPen.h"

using engine::Color;
using engine::Vec2;

namespace game {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Card replaces this alpha with its own 0.22, so only the red, green and blue values matter here.
const Color kGlassTop = Color::Bytes(46, 58, 80, 238);
const Color kGlassBottom = Color::Bytes(20, 26, 40, 238);
const Color kGlyph = Color::Bytes(250, 250, 252);
const Color kShadow = Color::Bytes(0, 0, 0, 80);
const Color kGold = Color::Bytes(255, 200, 46);
const Color kGoldDark = Color::Bytes(196, 120, 16);
const Color kGoldLight = Color::Bytes(255, 236, 140);
const Color kSlot = Color::Bytes(70, 80, 100, 220);
const Color kSlotRim = Color::Bytes(40, 46, 60, 220);
const Color kRed = Color::Bytes(236, 56, 60);
const Color kSilhouette = Color::Bytes(24, 28, 38, 210);

// Angles run counter-clockwise from the right: 90 points up, 135 to the upper left and -45 to the
// lower right.
Vec2 Polar(float degrees, float radius) {
    const float a = degrees * kPi / 180;
    return {std::cos(a) * radius, std::sin(a) * radius};
}

// A star of `points` points between two radii: the inner polygon and one triangle per point, so
// the concave outline is made of convex pieces.
void StarShape(const UiPen& pen, Vec2 c, int points, float outer, float inner, float turnDeg, Color color) {
    // The inner corners sit half a step past the tips. With 5 points turned to 90 the step is 72
    // degrees, so core[0] lies at 126, core[4] at 54, and the first tip at 90 falls midway between
    // them.
    std::vector<Vec2> core;
    core.reserve(static_cast<size_t>(points));
    const float step = 360.0f / static_cast<float>(points);
    for (int i = 0; i < points; ++i) core.push_back(c + Polar(turnDeg + step * (static_cast<float>(i) + 0.5f), inner));
    pen.Convex(core, color);
    for (int i = 0; i < points; ++i) {
        const Vec2 tip = c + Polar(turnDeg + step * static_cast<float>(i), outer);
        // Tip i stands on the edge between corners i - 1 and i. Adding points - 1 before the
        // modulo wraps i = 0 to the last corner instead of a negative index.
        pen.Triangle(core[static_cast<size_t>((i + points - 1) % points)], tip, core[static_cast<size_t>(i)], color);
    }
}

// Four stars stacked back to front: shadow, dark rim, gold face, highlight. The face is smaller
// than the rim star (0.41 against 0.49), and the difference is what shows as the rim.
void Star(const UiPen& pen) {
    StarShape(pen, {0, -0.015f}, 5, 0.5f, 0.24f, 90, kShadow);
    StarShape(pen, {}, 5, 0.49f, 0.235f, 90, kGoldDark);
    StarShape(pen, {0, 0.01f}, 5, 0.41f, 0.2f, 90, kGold);
    // Light on the upper left points.
    StarShape(pen, {-0.04f, 0.05f}, 5, 0.2f, 0.1f, 90, kGoldLight.WithAlpha(0.7f));
}

// Uses the same radii, offsets and turn as the rim and face of Star, so an earned star drawn in an
// equal box covers its slot exactly. Change the two together.
void StarSlot(const UiPen& pen) {
    StarShape(pen, {}, 5, 0.49f, 0.235f, 90, kSlotRim);
    StarShape(pen, {0, 0.01f}, 5, 0.41f, 0.2f, 90, kSlot);
}

void Coin(const UiPen& pen) {
    pen.Disc({0, -0.02f}, 0.5f, kShadow);
    pen.Disc({}, 0.48f, kGoldDark);
    pen.Disc({0, 0.015f}, 0.43f, kGold);
    pen.Arc({0, 0.015f}, 0.32f, 0.36f, 0, 360, kGoldDark.WithAlpha(0.6f));
    StarShape(pen, {0, 0.015f}, 5, 0.22f, 0.1f, 90, kGoldLight);
    pen.Arc({0, 0.015f}, 0.38f, 0.42f, 110, 160, Color::White().WithAlpha(0.6f));
}

// Rays are 22.5 degrees apart and 12 wide, which leaves gaps of 10.5. Strong and faint rays
// alternate, and the even count keeps that pattern unbroken where the circle closes. Alphas are
// multiplied by the accent's own, so a translucent accent gives a fainter burst.
void Burst(const UiPen& pen, Color accent) {
    constexpr int kRays = 16;
    for (int i = 0; i < kRays; ++i) {
        const float a = 360.0f * static_cast<float>(i) / kRays;
        const Color c = accent.WithAlpha(accent.a * (i % 2 ? 0.35f : 0.6f));
        pen.Triangle({0, 0}, Polar(a - 6, 0.5f), Polar(a + 6, 0.5f), c);
    }
    pen.Disc({}, 0.22f, accent.WithAlpha(accent.a * 0.5f));
}

void Restart(const UiPen& pen) {
    // The arc sweeps 270 degrees and leaves the quarter from -30 to 60 open.
    pen.Arc({}, 0.22f, 0.32f, 60, 330, kGlyph);
    const Vec2 end = Polar(60, 0.27f);
    pen.Triangle(end + Polar(60, 0.14f), end - Polar(60, 0.14f), end + Polar(150, 0.17f), kGlyph);
}

// The walls reach up to 0.06 while the roof's base lies at 0.02, an overlap that hides the seam
// between them. The door comes last because it is drawn over the walls.
void Home(const UiPen& pen, Color accent) {
    pen.Polygon({{-0.38f, 0.02f}, {0.0f, 0.38f}, {0.38f, 0.02f}}, kGlyph);
    pen.RoundedBox({-0.26f, -0.34f}, {0.26f, 0.06f}, 0.03f, kGlyph);
    pen.RoundedBox({-0.08f, -0.34f}, {0.08f, -0.08f}, 0.02f, accent);
}

void Chevron(const UiPen& pen, float x) {
    pen.Line({x - 0.12f, 0.24f}, {x + 0.08f, 0.0f}, 0.11f, kGlyph);
    pen.Line({x - 0.12f, -0.24f}, {x + 0.08f, 0.0f}, 0.11f, kGlyph);
    // The disc's radius is half the stroke width, which rounds off the corner where the two
    // strokes meet.
    pen.Disc({x + 0.08f, 0}, 0.055f, kGlyph);
}

void Video(const UiPen& pen, Color accent) {
    pen.RoundedBox({-0.4f, -0.24f}, {0.16f, 0.24f}, 0.08f, kGlyph);
    pen.Polygon({{0.2f, -0.02f}, {0.4f, 0.2f}, {0.4f, -0.2f}}, kGlyph);
    pen.Polygon({{-0.2f, -0.13f}, {-0.2f, 0.13f}, {0.0f, 0.0f}}, accent);
}

// The box and the cone overlap between -0.2 and -0.18 so that no seam shows. Both sound waves are
// centred on the cone's mouth at x = 0.04.
void Speaker(const UiPen& pen) {
    pen.RoundedBox({-0.36f, -0.12f}, {-0.18f, 0.12f}, 0.02f, kGlyph);
    pen.Polygon({{-0.2f, -0.12f}, {-0.2f, 0.12f}, {0.04f, 0.3f}, {0.04f, -0.3f}}, kGlyph);
    pen.Arc({0.04f, 0}, 0.14f, 0.2f, -50, 50, kGlyph);
    pen.Arc({0.04f, 0}, 0.27f, 0.33f, -50, 50, kGlyph);
}

// The right note is the left one moved by (0.38, 0.08), and the beam climbs by the same 0.08. The
// beam runs from -0.13 to 0.31, the outer edges of the two stems, and covers their tops; moving a
// stem means moving the beam as well.
void Music(const UiPen& pen) {
    pen.Ellipse({-0.2f, -0.22f}, {0.12f, 0.09f}, kGlyph);
    pen.Ellipse({0.18f, -0.14f}, {0.12f, 0.09f}, kGlyph);
    pen.Line({-0.1f, -0.22f}, {-0.1f, 0.3f}, 0.06f, kGlyph);
    pen.Line({0.28f, -0.14f}, {0.28f, 0.38f}, 0.06f, kGlyph);
    pen.Polygon({{-0.13f, 0.22f}, {-0.13f, 0.34f}, {0.31f, 0.42f}, {0.31f, 0.3f}}, kGlyph);
}

void Banned(const UiPen& pen) {
    pen.Arc({}, 0.4f, 0.48f, 0, 360, kRed);
    // The slash ends at radius 0.42, inside the ring's band of 0.4 to 0.48, so its square ends
    // disappear into the ring.
    pen.Line(Polar(135, 0.42f), Polar(-45, 0.42f), 0.09f, kRed);
}

// Two discs form the lobes and a triangle the point. The triangle's top edge passes through the
// discs, which closes the gap below the place where they meet.
void Heart(const UiPen& pen) {
    pen.Disc({-0.16f, 0.08f}, 0.2f, kRed);
    pen.Disc({0.16f, 0.08f}, 0.2f, kRed);
    pen.Polygon({{-0.35f, 0.0f}, {0.35f, 0.0f}, {0.0f, -0.38f}}, kRed);
    pen.Disc({-0.2f, 0.14f}, 0.07f, Color::White().WithAlpha(0.5f));
}

void Clock(const UiPen& pen) {
    pen.Disc({}, 0.44f, kGlyph);
    pen.Disc({}, 0.36f, Color::Bytes(255, 140, 40));
    for (int i = 0; i < 12; ++i) pen.Line(Polar(30.0f * i, 0.27f), Polar(30.0f * i, 0.33f), 0.03f, kGlyph);
    pen.Line({}, Polar(90, 0.24f), 0.06f, kGlyph);
    pen.Line({}, Polar(20, 0.18f), 0.06f, kGlyph);
    pen.Disc({}, 0.05f, kGlyph);
}

void Hand(const UiPen& pen) {
    const Color skin = Color::Bytes(255, 220, 190), rim = Color::Bytes(60, 40, 30);
    // The rim first, a little larger, then the hand over it.
    for (const auto& [c, grow] : {std::pair{rim, 0.03f}, std::pair{skin, 0.0f}}) {
        // Each pass draws all three boxes before the next colour begins. Finishing one box in both
        // colours first would leave rim lines across the hand where the boxes overlap.
        pen.RoundedBox({-0.2f - grow, -0.46f - grow}, {0.22f + grow, 0.02f + grow}, 0.1f, c);
        pen.RoundedBox({-0.06f - grow, -0.05f - grow}, {0.06f + grow, 0.46f + grow}, 0.06f, c);
        pen.RoundedBox({-0.34f - grow, -0.3f - grow}, {-0.14f + grow, -0.14f + grow}, 0.07f, c);
    }
}

// `half` is half the card's width in units of its height. The glass is inset by 0.012 on every
// side, and the accent box beneath it shows through that margin as the rim.
void Card(const UiPen& pen, float half, Color accent) {
    pen.RoundedBox({-half + 0.01f, -0.52f}, {half + 0.01f, 0.48f}, 0.09f, kShadow);
    pen.RoundedBox({-half, -0.5f}, {half, 0.5f}, 0.08f, accent);
    pen.RoundedBox({-half + 0.012f, -0.488f}, {half - 0.012f, 0.488f}, 0.07f, kGlassBottom);
    // Lighter towards the top, in soft steps.
    for (int i = 0; i < 4; ++i) {
        // The steps start at 0.05, 0.15, 0.25 and 0.35 and all end at the top, so they pile up:
        // the highest part lies under four layers of 0.22, together about 0.63 of the lighter
        // colour.
        const float from = 0.05f + 0.1f * static_cast<float>(i);
        pen.RoundedBox({-half + 0.012f, from}, {half - 0.012f, 0.488f}, 0.07f, kGlassTop.WithAlpha(0.22f));
    }
}

// The tails are 0.22 wide but the band starts 0.14 in, so it covers their inner 0.08. The insets
// need `half` above 0.2; below that the highlight's left edge would pass its right edge.
void Ribbon(const UiPen& pen, float half, Color accent) {
    const Color deep = accent.Scaled(0.62f).WithAlpha(accent.a);
    pen.Polygon({{-half, -0.3f}, {-half + 0.22f, -0.3f}, {-half + 0.22f, 0.3f}, {-half, 0.3f}}, deep);
    pen.Polygon({{half - 0.22f, -0.3f}, {half, -0.3f}, {half, 0.3f}, {half - 0.22f, 0.3f}}, deep);
    pen.RoundedBox({-half + 0.14f, -0.44f}, {half - 0.14f, 0.5f}, 0.12f, deep);
    // The face stops 0.06 above the darker box behind it, and that strip reads as the band's
    // thickness.
    pen.RoundedBox({-half + 0.14f, -0.38f}, {half - 0.14f, 0.5f}, 0.12f, accent);
    pen.RoundedBox({-half + 0.2f, 0.1f}, {half - 0.2f, 0.42f}, 0.1f, Color::White().WithAlpha(0.18f));
}

// The dark box sits lower than the face, which leaves a foot 0.1 high. The face is 0.9 high with a
// corner radius of 0.45, so its ends are full half circles.
void Button(const UiPen& pen, float half, Color accent) {
    const Color deep = accent.Scaled(0.6f).WithAlpha(accent.a);
    pen.RoundedBox({-half, -0.5f}, {half, 0.44f}, 0.45f, deep);
    pen.RoundedBox({-half, -0.4f}, {half, 0.5f}, 0.45f, accent);
    pen.RoundedBox({-half + 0.08f, 0.06f}, {half - 0.08f, 0.42f}, 0.18f, Color::White().WithAlpha(0.22f));
}

// A bike from the side, facing right, in the scheme of its id; the shadow copy in one dark tone.
void BikePicture(const UiPen& pen, const BikeColours& colours, bool dark) {
    // Colours pass through here so that one set of shapes serves both the coloured bike and its
    // silhouette.
    const auto tone = [dark](Color c) { return dark ? kSilhouette : c; };
    const Color tyre = tone(Color::Bytes(30, 30, 34)), metal = tone(Color::Bytes(150, 156, 168));
    // With a wheel radius of 0.17 the bike runs from -0.47 to 0.5, nearly the whole unit width
    // that the fill clip in PopulateMesh counts on.
    const Vec2 back{-0.3f, -0.12f}, front{0.33f, -0.12f};
    constexpr float kWheel = 0.17f;
    for (Vec2 w : {back, front}) {
        pen.Disc(w, kWheel, tyre);
        pen.Arc(w, kWheel * 0.55f, kWheel * 0.72f, 0, 360, tone(colours.rim));
        pen.Disc(w, kWheel * 0.16f, metal);
    }
    // Swing arm, frame and fork.
    pen.Line(back, {-0.05f, -0.02f}, 0.05f, tone(colours.frame));
    pen.Line({-0.08f, 0.02f}, {0.2f, 0.1f}, 0.05f, tone(colours.frame));
    pen.Line({-0.05f, -0.03f}, {0.13f, -0.05f}, 0.05f, tone(colours.frame));
    pen.Line({0.22f, 0.16f}, front, 0.045f, metal);
    // Engine, exhaust, tank, seat, fenders and the number plate.
    pen.RoundedBox({-0.02f, -0.13f}, {0.14f, 0.0f}, 0.03f, tone(Color::Bytes(80, 84, 96)));
    pen.Line({0.0f, -0.06f}, {-0.3f, 0.05f}, 0.04f, metal);
    pen.Polygon({{-0.04f, 0.04f}, {0.02f, 0.14f}, {0.2f, 0.16f}, {0.22f, 0.06f}, {0.1f, 0.02f}}, tone(colours.body));
    pen.Polygon({{-0.32f, 0.1f}, {-0.3f, 0.14f}, {0.02f, 0.12f}, {0.0f, 0.07f}}, tone(colours.seat));
    pen.Polygon({{-0.46f, 0.04f}, {-0.3f, 0.1f}, {-0.06f, 0.06f}, {-0.2f, 0.02f}}, tone(colours.body));
    pen.Polygon({{0.24f, 0.06f}, {0.44f, 0.02f}, {0.42f, -0.0f}, {0.26f, 0.02f}}, tone(colours.body));
    pen.Polygon({{0.18f, 0.12f}, {0.26f, 0.22f}, {0.3f, 0.16f}, {0.24f, 0.08f}}, tone(colours.accent));
    pen.Line({0.17f, 0.24f}, {0.27f, 0.2f}, 0.03f, metal);
    // This patch takes the accent directly instead of through `tone`, so it has to be left out of
    // the dark copy, where it would show as a spot of colour.
    if (!dark) pen.Polygon({{0.03f, 0.1f}, {0.06f, 0.13f}, {0.16f, 0.14f}, {0.16f, 0.1f}}, colours.accent);
}

}  // namespace

void ScreenArt::PopulateMesh(engine::ui::UiMesh& mesh) {
    const engine::ui::Rect r = rectTransform().rect();
    // An empty box has nothing to show, and a zero height would divide by zero in `half` below.
    if (r.width <= 0 || r.height <= 0) return;
    // Marks where this picture begins, so that the tint at the end leaves vertices already in the
    // mesh alone.
    const size_t first = mesh.vertices.size();
    const UiPen pen{mesh, r.center(), std::min(r.width, r.height)};
    // Wide kinds draw across the whole box, which is wider than tall.
    const UiPen wide{mesh, r.center(), r.height};
    // In a 400 by 100 box the unit is 100 and `half` is 2, so x runs from -2 to 2 while y stays
    // within -0.5 to 0.5.
    const float half = r.width / r.height / 2;
    switch (kind) {
        case Kind::Card: Card(wide, half, accent); break;
        case Kind::Ribbon: Ribbon(wide, half, accent); break;
        case Kind::Button: Button(wide, half, accent); break;
        case Kind::Star: Star(pen); break;
        case Kind::StarSlot: StarSlot(pen); break;
        case Kind::Coin: Coin(pen); break;
        case Kind::Burst: Burst(pen, accent); break;
        case Kind::Restart: Restart(pen); break;
        case Kind::Home: Home(pen, accent); break;
        case Kind::Next:
            Chevron(pen, -0.1f);
            Chevron(pen, 0.16f);
            break;
        case Kind::Play: pen.Polygon({{-0.2f, -0.3f}, {-0.2f, 0.3f}, {0.32f, 0.0f}}, kGlyph); break;
        case Kind::Video: Video(pen, accent); break;
        case Kind::Speaker: Speaker(pen); break;
        case Kind::Music: Music(pen); break;
        case Kind::Banned: Banned(pen); break;
        case Kind::Close:
            pen.Line({-0.28f, -0.28f}, {0.28f, 0.28f}, 0.12f, kGlyph);
            pen.Line({-0.28f, 0.28f}, {0.28f, -0.28f}, 0.12f, kGlyph);
            break;
        case Kind::Heart: Heart(pen); break;
        case Kind::Clock: Clock(pen); break;
        case Kind::CrashStar:
            StarShape(pen, {}, 12, 0.5f, 0.34f, 8, accent.Scaled(0.6f).WithAlpha(accent.a));
            StarShape(pen, {}, 12, 0.44f, 0.3f, 8, accent);
            break;
        case Kind::Hand: Hand(pen); break;
        // The unit is capped at twice the height: a 150 by 100 box gives 150, a 300 by 100 box
        // gives 200 with space left at both sides.
        case Kind::Bike: {
            // A bike is wider than tall: it spans the width of its box.
            const UiPen side{mesh, r.center(), std::min(r.width, r.height * 2)};
            UiPen cut = side;
            // The clip edge moves across the unit width: 0.25 puts it at x = -0.25, and negative
            // amounts count as 0. From 1 upwards the pen keeps its own limit.
            if (fillAmount < 1) cut.clipRight = -0.5f + std::max(0.0f, fillAmount);
            BikePicture(cut, BikePalette(bikeId), dark);
            break;
        }
    }
    // The colour (a fade) and a button's pressed tint apply to the whole picture.
    const Color tone = drawColor();
    for (size_t i = first; i < mesh.vertices.size(); ++i) mesh.vertices[i].color = mesh.vertices[i].color * tone;
}

}  // namespace game
