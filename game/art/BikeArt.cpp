/*
 * Builds a bike's look as 2D meshes of coloured triangles and hangs them on the parts of a unit.
 * `ApplyBikeColours` is the way in: it picks a colour scheme by bike id, finds the unit's parts by
 * name and gives each one its art. The frame and the wheels are rigid shapes, built by functions
 * that depend on their arguments alone. The fork and the swing arm change shape as the suspension
 * moves, so their `Rebuild` reads the wheel's current position, while the flame's reads the game
 * time. Within a mesh, later shapes cover earlier ones, so the order of the Add calls is part of
 * the drawing.
 */
#include "game/art/BikeArt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/art/RiderUnitArt.h"
#include "game/state/GlobalValuesManager.h"

using engine::Color;
using engine::Mesh;
using engine::Vec2;
namespace shapes = engine::shapes;

namespace game {
namespace {

constexpr Color B(int r, int g, int b) { return Color::Bytes(r, g, b); }

// `BikePalette` indexes the table by id, so the two counts have to agree. The check compares the
// two constants and does not count the rows written below.
static_assert(kBikePaletteCount == GlobalValuesManager::kBikeCount, "one scheme per bike in the shop");

// Ids 1..18 in shop order: the starter first, the prize bikes last.
const BikeColours kPalettes[kBikePaletteCount] = {
    {"Ridge Red",
     B(222, 44, 44),
     B(250, 250, 250),
     B(52, 54, 62),
     B(30, 30, 34),
     B(210, 214, 222),
     {B(40, 44, 58), B(222, 44, 44), B(245, 245, 248), B(255, 150, 50)}},
    {"Ocean Blue",
     B(30, 104, 214),
     B(255, 206, 40),
     B(186, 192, 202),
     B(28, 38, 70),
     B(236, 180, 50),
     {B(26, 56, 140), B(255, 206, 40), B(30, 104, 214), B(255, 120, 40)}},
    {"Lime Rush",
     B(148, 212, 36),
     B(30, 32, 38),
     B(44, 48, 52),
     B(28, 30, 32),
     B(58, 62, 68),
     {B(34, 38, 42), B(148, 212, 36), B(148, 212, 36), B(60, 200, 255)}},
    {"Tangerine",
     B(255, 128, 16),
     B(36, 38, 46),
     B(60, 62, 70),
     B(36, 36, 40),
     B(44, 46, 52),
     {B(250, 120, 20), B(36, 38, 46), B(36, 38, 46), B(255, 220, 60)}},
    {"Canary",
     B(255, 212, 30),
     B(22, 72, 176),
     B(26, 58, 140),
     B(22, 40, 100),
     B(206, 210, 218),
     {B(240, 198, 28), B(22, 72, 176), B(22, 72, 176), B(255, 140, 40)}},
    {"Snow Patrol",
     B(242, 244, 248),
     B(30, 186, 230),
     B(110, 120, 136),
     B(46, 52, 62),
     B(30, 186, 230),
     {B(58, 66, 86), B(30, 186, 230), B(242, 244, 248), B(30, 186, 230)}},
    {"Emerald",
     B(22, 160, 84),
     B(246, 246, 246),
     B(30, 48, 40),
     B(26, 30, 28),
     B(220, 224, 228),
     {B(18, 96, 56), B(246, 246, 246), B(22, 160, 84), B(220, 220, 230)}},
    {"Hot Pink",
     B(240, 64, 150),
     B(255, 255, 255),
     B(64, 40, 76),
     B(40, 30, 50),
     B(250, 130, 196),
     {B(112, 48, 142), B(240, 64, 150), B(240, 64, 150), B(190, 200, 220)}},
    {"Sky",
     B(110, 192, 250),
     B(255, 255, 255),
     B(38, 78, 140),
     B(30, 50, 90),
     B(255, 255, 255),
     {B(56, 118, 200), B(255, 255, 255), B(110, 192, 250), B(255, 196, 50)}},
    {"Desert Sand",
     B(214, 178, 112),
     B(116, 82, 46),
     B(96, 84, 66),
     B(78, 56, 38),
     B(180, 132, 70),
     {B(168, 146, 104), B(96, 64, 36), B(214, 178, 112), B(120, 70, 30)}},
    {"Army",
     B(98, 118, 58),
     B(222, 200, 120),
     B(58, 62, 48),
     B(32, 34, 30),
     B(44, 46, 42),
     {B(80, 94, 50), B(222, 200, 120), B(98, 118, 58), B(40, 60, 40)}},
    {"Ice Mint",
     B(104, 222, 192),
     B(28, 48, 92),
     B(230, 236, 242),
     B(28, 48, 92),
     B(230, 236, 242),
     {B(36, 138, 128), B(230, 236, 242), B(104, 222, 192), B(28, 48, 92)}},
    {"Cherry Cola",
     B(150, 28, 48),
     B(246, 230, 200),
     B(62, 30, 32),
     B(196, 164, 124),
     B(214, 214, 220),
     {B(94, 38, 40), B(246, 230, 200), B(246, 230, 200), B(60, 30, 30)}},
    {"Teal Wave",
     B(18, 148, 160),
     B(255, 130, 40),
     B(30, 50, 60),
     B(26, 30, 34),
     B(255, 130, 40),
     {B(16, 88, 100), B(255, 130, 40), B(246, 246, 246), B(18, 148, 160)}},
    {"Violet Storm",
     B(128, 66, 204),
     B(172, 240, 60),
     B(40, 36, 60),
     B(28, 26, 36),
     B(172, 240, 60),
     {B(70, 40, 122), B(172, 240, 60), B(128, 66, 204), B(172, 240, 60)}},
    {"Chrome",
     B(192, 198, 208),
     B(222, 38, 38),
     B(36, 38, 44),
     B(30, 30, 34),
     B(232, 234, 238),
     {B(88, 94, 106), B(222, 38, 38), B(192, 198, 208), B(60, 120, 220)}},
    {"Neon Cyber",
     B(20, 212, 240),
     B(242, 40, 170),
     B(30, 30, 40),
     B(24, 24, 30),
     B(242, 40, 170),
     {B(30, 30, 48), B(20, 212, 240), B(30, 30, 48), B(242, 40, 170)}},
    {"Midnight Gold",
     B(34, 36, 44),
     B(234, 186, 72),
     B(66, 68, 78),
     B(22, 22, 26),
     B(234, 186, 72),
     {B(30, 32, 38), B(234, 186, 72), B(34, 36, 44), B(234, 186, 72)}},
};

// Shared by every scheme: rubber, metal and engine.
const Color kTyre = B(38, 38, 44);
const Color kTyreMark = B(74, 74, 82);
const Color kSpoke = B(196, 200, 210);
const Color kSteel = B(168, 172, 182);
const Color kSteelDark = B(78, 80, 90);
const Color kChrome = B(214, 218, 226);
const Color kEngine = B(126, 130, 140);
const Color kEngineDark = B(88, 92, 102);
const Color kEngineLight = B(160, 164, 174);
const Color kRubber = B(30, 30, 34);
const Color kPipe = B(172, 150, 132);  // a header tinted by heat
const Color kPipeLight = B(214, 200, 186);

constexpr float kPi = std::numbers::pi_v<float>;
// `ApplyBikeColours` looks the fork's child object up by this name before creating it, so dressing
// a unit again reuses the same child.
constexpr const char* kForkChild = "ForkArt";
// Used in two places that must match: the sprocket disc in `BuildWheel` and the radius at which
// `SwingArmArt` wraps the chain. The teeth there have their own numbers, 0.315 and 0.355 of the
// wheel's radius, chosen around this one, so change them together.
constexpr float kSprocketShare = 0.33f;  // the rear sprocket's radius, of the wheel's

// A unit vector, counterclockwise from +x. Since its length is 1, multiplying by a number gives a
// distance in that direction.
Vec2 Dir(float radians) { return {std::cos(radians), std::sin(radians)}; }
Vec2 DirDeg(float degrees) { return Dir(degrees * engine::kDegToRad); }
// A quarter turn counterclockwise that keeps the length: (1, 0) becomes (0, 1). Which side of a
// part this is depends on the way `v` points.
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
Color Light(Color c, float t = 0.3f) { return Color::Lerp(c, Color::White(), t); }

// A bent tube through the points, rounded at every bend.
void Tube(Mesh& m, std::initializer_list<Vec2> points, float width, Color c) {
    const Vec2* p = points.begin();
    // Writing `i + 1 <` rather than subtracting from the unsigned size keeps an empty list from
    // wrapping round; with no points or a single one nothing is drawn.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        shapes::AddLine(m, p[i], p[i + 1], width, c);
        // The circle fills the wedge that two straight pieces leave open at a bend. The two ends
        // of the tube get none, so they stay cut off square.
        if (i > 0) shapes::AddCircle(m, p[i], width / 2, c, 0, 12);
    }
}

// A stretch of annulus between two radii, angles in radians.
void Ring(Mesh& m, Vec2 centre, float inner, float outer, Color c, float from = 0, float to = 2 * kPi,
          int segments = 48) {
    // Indices count from the vertices already in the mesh, so a ring can be added on top of other
    // shapes.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // One pair of vertices more than there are segments: 48 segments need 49 pairs. On a full
    // circle the last pair lies on the first, which closes the ring without wrapping the indices.
    for (int k = 0; k <= segments; ++k) {
        const Vec2 d = Dir(from + (to - from) * static_cast<float>(k) / static_cast<float>(segments));
        m.AddVertex({centre + d * inner, 0}, c);
        m.AddVertex({centre + d * outer, 0}, c);
    }
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(segments); ++k) {
        // Pair k holds its inner vertex at `base + 2k` and its outer one right after it, so `a +
        // 2` and `a + 3` belong to the next pair. The two triangles wind counterclockwise as long
        // as `to` is greater than `from`.
        const std::uint32_t a = base + 2 * k;
        m.AddTriangle(a, a + 1, a + 3);
        m.AddTriangle(a, a + 3, a + 2);
    }
}

void Hexagon(Mesh& m, Vec2 centre, float radius, Color c) { shapes::AddCircle(m, centre, radius, c, 0, 6); }

}  // namespace

// Bikes up to and including `kLastStandardRiderBike` give 0, the next one gives 1, and so on. Ids
// past the end of the palette count as the last bike, the same way `BikePalette` treats them, so
// colours and rider stay matched.
int SpecialRiderOf(int bikeId) {
    return bikeId > kLastStandardRiderBike ? std::min(bikeId, kBikePaletteCount) - kLastStandardRiderBike : 0;
}

// Ids start at 1 and the table at 0, so id 18 reads entry 17. Ids outside the range are pulled to
// the nearest end: 0 gives the first scheme, 99 the last. The reference points into a constant
// table and stays valid for the whole run.
const BikeColours& BikePalette(int bikeId) { return kPalettes[std::clamp(bikeId, 1, kBikePaletteCount) - 1]; }

// Draws the wheel around the origin, from the tyre inwards to the axle nut. Sizes are shares of
// `radius`, so a wheel of another size keeps its proportions. `front` chooses between the brake
// disc and the sprocket; the rest is the same for both wheels.
Mesh BikeArt::BuildWheel(float radius, bool front, const BikeColours& colours) {
    Mesh m;
    const float r = radius;
    const Vec2 o{0, 0};
    // The tyre reaches just past the collider so that the ground never shows through its rim.
    shapes::AddCircle(m, o, r * 1.012f, kTyre, 0, 60);
    constexpr int kKnobs = 30;
    for (int i = 0; i < kKnobs; ++i) {
        // Thirty knobs stand about 0.21 radians apart and each takes up 0.084 at its base, which
        // leaves gaps wider than the knobs.
        const float a = 2 * kPi * static_cast<float>(i) / kKnobs;
        const float half = 0.042f;
        // The base lies at 0.98 of the radius, inside the tyre's 1.012, so no seam shows between
        // them. The outer edge, at 1.035, is a fifth narrower than the base and gives each knob
        // its taper.
        const Vec2 knob[] = {Dir(a - half) * (r * 0.98f), Dir(a + half) * (r * 0.98f),
                             Dir(a + half * 0.8f) * (r * 1.035f), Dir(a - half * 0.8f) * (r * 1.035f)};
        shapes::AddConvex(m, knob, kTyre);
    }
    // Sidewall lettering: two light arcs that make the spin easy to see.
    Ring(m, o, r * 0.87f, r * 0.9f, kTyreMark, 0.3f, 1.5f, 16);
    Ring(m, o, r * 0.87f, r * 0.9f, kTyreMark, 0.3f + kPi, 1.5f + kPi, 16);

    const Color rimDark = colours.rim.Scaled(0.72f);
    Ring(m, o, r * 0.72f, r * 0.82f, colours.rim);
    // A darker band over the inner part of the rim just drawn, so it has to come after it.
    Ring(m, o, r * 0.72f, r * 0.745f, rimDark);
    for (int i = 0; i < 3; ++i) {
        // Three accent arcs a third of a turn apart, each 0.55 radians long. They lie between 0.76
        // and 0.805 of the radius, so rim colour remains visible on both sides.
        const float a = 2 * kPi * static_cast<float>(i) / 3 + 0.9f;
        Ring(m, o, r * 0.76f, r * 0.805f, colours.accent, a, a + 0.55f, 10);
    }

    // Spokes laced across: each leaves the hub a little ahead of or behind where it meets the rim.
    constexpr int kSpokes = 16;
    for (int i = 0; i < kSpokes; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSpokes;
        // Even spokes leave the hub 0.55 radians ahead of their place on the rim, odd ones as far
        // behind it, so neighbours cross. Spoke 0 runs from angle 0.55 to 0, spoke 1 from about
        // -0.16 to 0.39.
        const float lace = i % 2 == 0 ? 0.55f : -0.55f;
        // Both ends are tucked away: the inner one at 0.12 is covered by the hub, whose radius is
        // 0.14, and the outer one at 0.73 overlaps the rim, which begins at 0.72.
        shapes::AddLine(m, Dir(a + lace) * (r * 0.12f), Dir(a) * (r * 0.73f), r * 0.04f, kSpoke);
    }

    if (front) {
        // Brake disc with its drillings.
        shapes::AddCircle(m, o, r * 0.34f, kSteel, 0, 32);
        shapes::AddCircle(m, o, r * 0.22f, kSteelDark, 0, 24);
        // The holes sit at 0.28, midway between the dark centre's edge at 0.22 and the disc's edge
        // at 0.34. They are painted in the dark steel colour, not cut out.
        for (int i = 0; i < 8; ++i)
            shapes::AddCircle(m, Dir(2 * kPi * static_cast<float>(i) / 8) * (r * 0.28f), r * 0.028f, kSteelDark, 0, 8);
        for (int i = 0; i < 5; ++i)
            shapes::AddCircle(m, Dir(2 * kPi * static_cast<float>(i) / 5 + 0.3f) * (r * 0.17f), r * 0.025f, kSteel, 0,
                              8);
    } else {
        // Sprocket with teeth and lightening holes, in the accent colour.
        constexpr int kTeeth = 36;
        const Color sprocket = Color::Lerp(colours.accent, kSteel, 0.25f);
        // The disc's radius comes to about 0.32 of the wheel's. The teeth start at 0.315, just
        // under its edge, so they grow out of it without a gap, and they reach 0.355.
        shapes::AddCircle(m, o, r * kSprocketShare * 0.97f, sprocket, 0, 36);
        for (int i = 0; i < kTeeth; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / kTeeth;
            shapes::AddTriangle(m, Dir(a - 0.06f) * (r * 0.315f), Dir(a + 0.06f) * (r * 0.315f), Dir(a) * (r * 0.355f),
                                sprocket);
        }
        // Painted in a darker shade of the sprocket's own colour; the mesh has no real holes, and
        // the spokes behind do not show through.
        for (int i = 0; i < 5; ++i) {
            shapes::AddCircle(m, Dir(2 * kPi * static_cast<float>(i) / 5) * (r * 0.21f), r * 0.06f,
                              sprocket.Scaled(0.55f), 0, 12);
        }
    }
    // Hub, then the axle nut.
    shapes::AddCircle(m, o, r * 0.14f, kChrome, 0, 20);
    shapes::AddCircle(m, o, r * 0.085f, kSteelDark, 0, 16);
    Hexagon(m, o, r * 0.055f, kChrome);
    return m;
}

// The upper end of the fork in the frame's space, reached from the front wheel's place in the
// geometry along the suspension angle. `BuildFrame` mounts the handlebar here and
// `ApplyBikeColours` hands the same point to `ForkArt`, which keeps clamps and handlebar together.
Vec2 BikeArt::ForkTop(const BikeGeometry& g) {
    return g.frontWheelPosition + DirDeg(g.frontSuspensionAngle) * kForkLength;
}

// Draws the rigid parts in the frame's own space, from the subframe at the back to the handlebar
// in front. Head tube, pivot, seat top, exhaust, footpeg and handlebar follow `g`; engine, tank,
// panels and fender are fixed numbers. A change to the geometry therefore moves the first group
// and leaves the second where it is, so check the joints between them.
Mesh BikeArt::BuildFrame(const BikeGeometry& g, const BikeColours& colours) {
    Mesh m;
    const Color body = colours.body, bodyShade = colours.body.Scaled(0.78f), bodyLight = Light(colours.body, 0.28f);
    const Color frame = colours.frame, frameShade = colours.frame.Scaled(0.75f);
    const Vec2 axis = DirDeg(g.frontSuspensionAngle);
    const Vec2 back = Perp(axis);  // from the fork towards the rider
    // The head tube runs parallel to the fork, 0.075 behind its axis, between 0.7 and 0.9 from the
    // wheel's centre.
    const Vec2 headTop = g.frontWheelPosition + axis * 0.9f + back * 0.075f;
    const Vec2 headBottom = g.frontWheelPosition + axis * 0.7f + back * 0.075f;
    const Vec2 pivot = g.bikeBackPivot;
    // The middle of the seat follows the seat anchor through this height, while its underside and
    // rear end are fixed.
    const float seatTop = g.seatAnchor.y + 0.02f;

    // Subframe under the seat, then the main frame: spine and cradle meeting at the swing-arm pivot.
    Tube(m, {{-0.12f, 0.0f}, {-0.78f, 0.08f}}, 0.04f, frameShade);
    Tube(m, {pivot + Vec2{-0.08f, 0.1f}, {-0.64f, 0.06f}}, 0.04f, frameShade);
    Tube(m, {headTop, {0.18f, 0.2f}, {-0.1f, 0.04f}, pivot + Vec2{0, 0.02f}}, 0.07f, frame);
    Tube(m, {headBottom, {0.44f, -0.22f}, {0.3f, -0.43f}, {-0.04f, -0.43f}, pivot}, 0.055f, frame);
    shapes::AddCapsule(m, headBottom - axis * 0.03f, headTop + axis * 0.03f, 0.045f, 0.045f, frameShade);

    // Engine: finned cylinder leaning forward over the crankcase, clutch cover, sprocket cover.
    const Vec2 cylBase{0.1f, -0.12f}, cylUp = DirDeg(78), cylSide = -Perp(cylUp);
    // At 78 degrees the cylinder leans 12 degrees from upright towards the front wheel. `cylSide`
    // points forward across it, and the half width narrows from 0.11 at the foot to 0.1 at the
    // top.
    const Vec2 cylinder[] = {cylBase - cylSide * 0.11f, cylBase + cylSide * 0.11f,
                             cylBase + cylSide * 0.1f + cylUp * 0.27f, cylBase - cylSide * 0.1f + cylUp * 0.27f};
    shapes::AddConvex(m, cylinder, kEngine);
    for (int i = 0; i < 5; ++i) {
        // Fins stand every 0.045 along the cylinder, from 0.045 to 0.225 of its 0.27 length. Their
        // half length of 0.125 is more than the cylinder's half width, so they stick out on both
        // sides.
        const Vec2 c = cylBase + cylUp * (0.045f + 0.045f * static_cast<float>(i));
        shapes::AddLine(m, c - cylSide * 0.125f, c + cylSide * 0.125f, 0.02f, kEngineDark);
    }
    shapes::AddPolygon(m,
                       {{-0.22f, -0.12f},
                        {0.02f, -0.1f},
                        {0.3f, -0.14f},
                        {0.37f, -0.26f},
                        {0.3f, -0.4f},
                        {0.1f, -0.45f},
                        {-0.12f, -0.43f},
                        {-0.24f, -0.31f}},
                       kEngine);
    // The lower part of the crankcase again in a darker tone, reusing points of the outline above.
    // If that outline is reshaped, these points have to follow.
    shapes::AddPolygon(m, {{-0.24f, -0.31f}, {0.37f, -0.3f}, {0.3f, -0.4f}, {0.1f, -0.45f}, {-0.12f, -0.43f}},
                       kEngineDark);
    shapes::AddCircle(m, {0.1f, -0.27f}, 0.11f, kEngineLight, 0, 28);
    Ring(m, {0.1f, -0.27f}, 0.085f, 0.11f, kEngine, 0, 2 * kPi, 28);
    // The four bolts sit at 0.097, in the middle of the ring between 0.085 and 0.11.
    for (int i = 0; i < 4; ++i)
        shapes::AddCircle(m, Vec2{0.1f, -0.27f} + Dir(0.4f + kPi * 0.5f * static_cast<float>(i)) * 0.097f, 0.011f,
                          kEngineDark, 0, 6);
    shapes::AddCircle(m, pivot + Vec2{-0.02f, 0.02f}, 0.065f, kSteelDark, 0, 20);

    // Skid plate and the linkage guard behind it, under the pivot.
    shapes::AddPolygon(m,
                       {{-0.34f, -0.37f},
                        {-0.04f, -0.38f},
                        {0.32f, -0.38f},
                        {0.41f, -0.3f},
                        {0.34f, -0.47f},
                        {-0.05f, -0.48f},
                        {-0.3f, -0.45f}},
                       kSteel);
    shapes::AddLine(m, {-0.28f, -0.43f}, {0.3f, -0.44f}, 0.02f, Light(kSteel, 0.35f));

    // Radiator behind the shroud's lower edge.
    shapes::AddPolygon(m, {{0.34f, -0.16f}, {0.56f, -0.05f}, {0.6f, 0.12f}, {0.36f, 0.04f}}, kSteelDark);

    // Side panel under the seat, with its number plate.
    shapes::AddPolygon(m, {{-0.8f, 0.11f}, {-0.08f, 0.1f}, {-0.13f, -0.06f}, {-0.44f, -0.2f}, {-0.74f, -0.06f}}, body);
    // The first three points are the panel's own lower edge and the rest run back a little above
    // it, so the shade hugs the edge. Move both sets together.
    shapes::AddPolygon(
        m, {{-0.74f, -0.06f}, {-0.44f, -0.2f}, {-0.13f, -0.06f}, {-0.16f, -0.01f}, {-0.45f, -0.13f}, {-0.7f, -0.02f}},
        bodyShade);
    shapes::AddEllipse(m, {-0.47f, 0.0f}, {0.17f, 0.075f}, colours.accent, 0, 24);

    // Rear fender sweeping up over the back wheel.
    shapes::AddPolygon(m,
                       {{-0.3f, 0.11f},
                        {-0.72f, 0.16f},
                        {-1.1f, 0.24f},
                        {-1.32f, 0.3f},
                        {-1.29f, 0.24f},
                        {-1.09f, 0.17f},
                        {-0.72f, 0.08f},
                        {-0.34f, 0.05f}},
                       body);
    // This strip starts from the fender's upper edge and goes up from there, by 0.03 at the two
    // inner points, so it adds thickness instead of tinting the fender's surface.
    shapes::AddPolygon(m, {{-1.32f, 0.3f}, {-1.1f, 0.24f}, {-0.72f, 0.16f}, {-0.72f, 0.19f}, {-1.1f, 0.27f}},
                       bodyLight);

    // Exhaust: the header curls out of the cylinder and runs back into the silencer.
    Tube(m,
         {cylBase + cylUp * 0.2f + cylSide * 0.1f,
          {0.34f, -0.06f},
          {0.3f, -0.17f},
          {0.12f, -0.16f},
          {-0.18f, -0.13f},
          {-0.4f, -0.11f}},
         0.05f, kPipe);
    shapes::AddLine(m, {0.12f, -0.15f}, {-0.18f, -0.12f}, 0.012f, kPipeLight);
    // Normalised so that the distances along the silencer below are true lengths, whatever the
    // length of the direction in the geometry.
    const Vec2 exhaustAxis = g.exhaustDirection.Normalized();
    // The tip lies 0.06 beyond the exhaust position and the silencer begins 0.46 before the tip.
    // Its body thus ends exactly at the exhaust position, and the cap and outlet fill the last
    // stretch.
    const Vec2 tip = g.exhaustPosition + exhaustAxis * 0.06f;
    const Vec2 silencerFront = tip - exhaustAxis * 0.46f;
    const Vec2 n = Perp(exhaustAxis);
    shapes::AddCapsule(m, silencerFront, tip - exhaustAxis * 0.06f, 0.05f, 0.058f, kSteel);
    shapes::AddLine(m, silencerFront + n * 0.025f, tip - exhaustAxis * 0.07f + n * 0.03f, 0.016f, Light(kSteel, 0.4f));
    // A line much wider than it is long, 0.13 against 0.06, serves as the end cap across the
    // silencer.
    shapes::AddLine(m, tip - exhaustAxis * 0.09f, tip - exhaustAxis * 0.03f, 0.13f, kSteelDark);
    shapes::AddCircle(m, tip, 0.03f, kRubber, 0, 12);

    // Seat: long and flat, a touch higher at both ends.
    shapes::AddPolygon(m,
                       {{-0.9f, 0.16f},
                        {-0.85f, 0.2f},
                        {-0.5f, seatTop + 0.03f},
                        {-0.2f, seatTop + 0.01f},
                        {0.08f, seatTop + 0.06f},
                        {0.16f, seatTop + 0.04f},
                        {0.08f, 0.08f},
                        {-0.3f, 0.06f},
                        {-0.86f, 0.1f}},
                       colours.seat);
    shapes::AddLine(m, {-0.82f, 0.18f}, {-0.5f, seatTop + 0.02f}, 0.014f, Light(colours.seat, 0.18f));

    // Tank and radiator shroud as one shell, a light crest and the accent swoosh.
    shapes::AddPolygon(m,
                       {{-0.17f, 0.1f},
                        {0.1f, 0.21f},
                        {0.32f, 0.3f},
                        {0.5f, 0.31f},
                        {0.6f, 0.22f},
                        {0.64f, 0.05f},
                        {0.62f, -0.1f},
                        {0.48f, -0.18f},
                        {0.3f, -0.06f},
                        {0.05f, -0.03f},
                        {-0.14f, -0.03f}},
                       body);
    // Starts with three points of the shell's lower edge, so a change to that edge must be
    // repeated here.
    shapes::AddPolygon(
        m, {{0.62f, -0.1f}, {0.48f, -0.18f}, {0.3f, -0.06f}, {0.4f, -0.06f}, {0.5f, -0.11f}, {0.6f, -0.04f}},
        bodyShade);
    shapes::AddPolygon(
        m, {{-0.12f, 0.12f}, {0.1f, 0.22f}, {0.32f, 0.3f}, {0.5f, 0.31f}, {0.5f, 0.27f}, {0.32f, 0.25f}, {0.1f, 0.17f}},
        bodyLight);
    shapes::AddPolygon(m, {{0.1f, 0.11f}, {0.36f, 0.19f}, {0.58f, 0.2f}, {0.6f, 0.12f}, {0.38f, 0.08f}, {0.16f, 0.03f}},
                       colours.accent);
    for (int i = 0; i < 3; ++i) {
        // Each vent is 0.04 lower than the one before and starts 0.03 further forward, at x 0.42,
        // 0.45 and 0.48. All three end at 0.59, which makes the lower ones shorter.
        const float y = -0.02f - 0.04f * static_cast<float>(i);
        shapes::AddLine(m, {0.42f + 0.03f * static_cast<float>(i), y}, {0.59f, y + 0.05f}, 0.014f, bodyShade);
    }

    // Footpeg with its bracket.
    const Vec2 peg = g.footpegAnchor;
    shapes::AddLine(m, peg + Vec2{0.02f, 0.07f}, peg, 0.04f, frameShade);
    shapes::AddLine(m, peg + Vec2{-0.07f, 0}, peg + Vec2{0.07f, 0}, 0.04f, kSteelDark);

    // Handlebar: riser on the top clamp, the bar back to the grip, a lever in front of it.
    const Vec2 top = ForkTop(g);
    const Vec2 grip = g.handlebarAnchor;
    const Vec2 barTop = top + Vec2{-0.01f, 0.07f};
    // The bar belongs to the frame's mesh, so it stays with the body while the fork below it
    // works. The grip is drawn last, over the end of the bar and the root of the lever.
    Tube(m, {top, barTop, grip + Vec2{0.02f, 0.015f}}, 0.035f, kSteelDark);
    shapes::AddLine(m, grip + Vec2{0.02f, 0.0f}, grip + Vec2{0.14f, -0.04f}, 0.014f, kSteel);
    shapes::AddCapsule(m, grip + Vec2{0.045f, 0.006f}, grip + Vec2{-0.05f, 0.02f}, 0.026f, 0.026f, kRubber);
    return m;
}

// ---- fork ----

void ForkArt::Rebuild() {
    // The fork is drawn between `top`, which is fixed, and the axle, which is read from the wheel
    // at each rebuild. The mesh is cleared before the check, so a fork without a wheel shows
    // nothing instead of its last shape.
    mesh_.Clear();
    const engine::GameObject* held = wheel.Get();
    if (!held) return;
    // The wheel's world position is brought into this object's space. `top` was computed in the
    // frame's space, so the two agree as long as the fork's object sits on the frame's origin
    // without a turn or scale of its own.
    const Vec2 axle = transform().InverseTransformPoint(held->transform().position()).xy();
    // The fork keeps the suspension's angle even if the wheel strays sideways from that line; the
    // direction is not taken from the axle's position.
    const Vec2 axis = DirDeg(suspensionAngle);
    const Vec2 back = Perp(axis);
    const float r = wheelRadius;
    const Color body = colours.body, bodyShade = colours.body.Scaled(0.78f);
    const Color outer = Color::Lerp(colours.frame, kSteelDark, 0.5f);

    // Front fender: rides on the fork legs above the tyre, so it keeps its gap in every bump. An arc
    // over the top of the tyre in the frame's axes, ending in a beak that reaches forward; built
    // from convex pieces so that the rebuild allocates nothing.
    {
        constexpr int kSteps = 12;
        constexpr float kFrom = 2.2f, kTo = 0.7f;  // radians, from behind the fork round to the front
        // Gives a point on the fender's lower or upper edge at step `k`, from 0 to 12. At step 0
        // the edges lie 0.06 and 0.105 outside the tyre's radius, at step 12 they lie at 0.09 and
        // 0.135.
        auto edge = [&](int k, bool upper) {
            const float u = static_cast<float>(k) / kSteps;
            const float lift = 0.06f + 0.03f * u;  // the gap to the tyre opens towards the beak
            return axle + Dir(kFrom + (kTo - kFrom) * u) * (r + lift + (upper ? 0.045f : 0.0f));
        };
        for (int k = 0; k < kSteps; ++k) {
            // Neighbouring pieces share the two points of their common step, so the arc has no
            // gaps.
            const Vec2 piece[] = {edge(k, false), edge(k, true), edge(k + 1, true), edge(k + 1, false)};
            shapes::AddConvex(mesh_, piece, body);
        }
        // The beak's point lies 0.38 radians beyond the last step, at an angle of 0.32, and
        // further out than both edges, so it reaches forward and down.
        shapes::AddTriangle(mesh_, edge(kSteps, false), edge(kSteps, true), axle + Dir(kTo - 0.38f) * (r + 0.2f), body);
        // One piece from step 8 to step 11, which leaves the last step before the beak in the body
        // colour.
        const Vec2 stripe[] = {edge(kSteps - 4, true), edge(kSteps - 1, true), edge(kSteps - 1, false),
                               edge(kSteps - 4, false)};
        shapes::AddConvex(mesh_, stripe, colours.accent);
    }

    // Brake caliper on the disc, behind the axle.
    const Vec2 caliper = axle + back * 0.1f + axis * 0.09f;
    // The caliper is part of the fork's mesh, not the wheel's, so it stays in place while the disc
    // turns.
    shapes::AddCapsule(mesh_, caliper - axis * 0.035f, caliper + axis * 0.035f, 0.04f, 0.04f, B(170, 40, 40));

    // Upside-down fork: the fat outer tube hangs from the clamps, the chrome stanchion slides in it.
    const float span = std::max(Vec2::Dot(top - axle, axis), 0.1f);
    // `span` is the distance from axle to top along the fork, held to at least 0.1 so that the
    // lengths below stay positive. The outer tube is 0.42 long, or shorter so that it stops 0.05
    // before the axle: with a span of 0.4 it becomes 0.35.
    const Vec2 outerEnd = top - axis * std::min(0.42f, span - 0.05f);
    // The stanchion ends inside the outer tube. With a span of 0.4 it stops 0.24 below the top
    // while the tube reaches down to 0.35, and the tube, drawn later, hides the overlap.
    const Vec2 stanchionTop = top - axis * std::min(0.3f, span * 0.6f);
    shapes::AddLine(mesh_, axle, stanchionTop, 0.058f, kChrome);
    shapes::AddLine(mesh_, axle + back * 0.012f, stanchionTop + back * 0.012f, 0.012f, Light(kChrome, 0.5f));
    // The guard shrinks with the fork too: at a span of 0.4 it ends 0.18 above the axle instead of
    // 0.28.
    const float guardLength = std::min(0.28f, span * 0.45f);
    shapes::AddCapsule(mesh_, axle + axis * 0.06f, axle + axis * guardLength, 0.042f, 0.036f, bodyShade);
    shapes::AddCapsule(mesh_, top, outerEnd, 0.048f, 0.048f, outer);
    shapes::AddLine(mesh_, top - back * 0.02f, outerEnd - back * 0.02f, 0.012f, Light(outer, 0.3f));
    shapes::AddLine(mesh_, outerEnd + axis * 0.02f, outerEnd + axis * 0.05f, 0.1f, colours.rim);
    shapes::AddCircle(mesh_, axle, 0.05f, kSteelDark, 0, 16);
    Hexagon(mesh_, axle, 0.025f, kChrome);

    // Triple clamps and the front number plate on them.
    const Vec2 lower = top - axis * 0.17f;
    // The clamps reach further behind the fork's axis, 0.09, than ahead of it, 0.05, towards the
    // head tube that the frame's mesh has there.
    shapes::AddCapsule(mesh_, top + back * 0.09f, top - back * 0.05f, 0.03f, 0.03f, kSteel);
    shapes::AddCapsule(mesh_, lower + back * 0.09f, lower - back * 0.05f, 0.03f, 0.03f, kSteel);
    const Vec2 ahead = -back;
    const Vec2 plate[] = {top + ahead * 0.05f + axis * 0.06f, top + ahead * 0.13f + axis * 0.03f,
                          top + ahead * 0.16f - axis * 0.22f, top + ahead * 0.06f - axis * 0.26f};
    shapes::AddConvex(mesh_, plate, colours.accent);
    // The strip takes the plate's two upper corners and goes 0.035 down the fork's axis from them,
    // so it follows if the plate changes.
    const Vec2 rim[] = {plate[0], plate[1], plate[1] + axis * -0.035f, plate[0] + axis * -0.035f};
    shapes::AddConvex(mesh_, rim, body);
}

// ---- swing arm ----

void SwingArmArt::Rebuild() {
    // Draws the arm from the pivot, which is this object's origin, to the wheel's current axle.
    // Clearing first means that each early return below leaves an empty mesh.
    mesh_.Clear();
    const engine::GameObject* held = wheel.Get();
    if (!held) return;
    const engine::Transform& own = transform();
    const Vec2 axle = own.InverseTransformPoint(held->transform().position()).xy();
    const float length = axle.Length();
    // An axle almost on the pivot gives no usable direction, and the division below would blow up
    // at zero.
    if (length < 0.05f) return;
    const Vec2 along = axle / length;  // pivot to axle
    const Vec2 n = Perp(along);
    const Color arm = colours.frame, armShade = colours.frame.Scaled(0.72f), armLight = Light(colours.frame, 0.25f);

    // Rear shock first, so the arm covers its lower eye.
    if (const engine::GameObject* body = frame.Get()) {
        // The upper eye belongs to the frame and the mesh to the arm, so the point goes through
        // world space from one to the other. It is worked out at each rebuild because the arm
        // swings against the frame. Without a frame the arm is still drawn, just without a shock.
        const Vec2 shockTopLocal = own.InverseTransformPoint(body->transform().TransformPoint({shockTop, 0})).xy();
        const Vec2 shockFoot = along * (length * 0.3f) + n * 0.02f;
        const Vec2 d = shockTopLocal - shockFoot;
        const float l = d.Length();
        // The same guard as for the arm: a shock of next to no length has no direction to divide
        // out.
        if (l > 0.05f) {
            const Vec2 u = d / l, side = Perp(u);
            shapes::AddLine(mesh_, shockFoot, shockTopLocal, 0.035f, kChrome);
            shapes::AddCapsule(mesh_, shockTopLocal - u * (l * 0.35f), shockTopLocal, 0.032f, 0.032f, kSteelDark);
            constexpr int kCoils = 7;
            for (int k = 0; k < kCoils; ++k) {
                // The coils spread from 0.12 to 0.82 of the shock's current length, so they move
                // closer together as it is compressed. On a shock 0.3 long the first sits at 0.036
                // and the last at 0.246.
                const Vec2 c = shockFoot + u * (l * (0.12f + 0.7f * static_cast<float>(k) / (kCoils - 1)));
                // The two ends are shifted 0.015 in opposite directions along the shock, which
                // slants each line like a turn of a spring.
                shapes::AddLine(mesh_, c - side * 0.045f - u * 0.015f, c + side * 0.045f + u * 0.015f, 0.024f,
                                colours.accent);
            }
        }
    }

    // The arm: deep at the pivot, tapering to the axle block.
    const Vec2 armOutline[] = {n * 0.06f, -n * 0.065f, axle - n * 0.042f, axle + n * 0.042f};
    // The outline starts 0.06 and 0.065 either side of the pivot and narrows to 0.042 either side
    // of the axle.
    shapes::AddConvex(mesh_, armOutline, arm);
    const Vec2 armUnder[] = {-n * 0.065f, -n * 0.025f, axle - n * 0.012f, axle - n * 0.042f};
    shapes::AddConvex(mesh_, armUnder, armShade);
    shapes::AddLine(mesh_, n * 0.035f + along * 0.06f, axle + n * 0.022f - along * 0.08f, 0.012f, armLight);
    shapes::AddCircle(mesh_, {0, 0}, 0.06f, arm, 0, 16);
    shapes::AddCircle(mesh_, {0, 0}, 0.028f, kSteelDark, 0, 12);

    // Chain: both runs from the front sprocket round to the rear one.
    const float front = 0.045f, rear = sprocketRadius;
    const Color chain = B(60, 60, 66);
    // The runs are straight lines between the two sprockets' radii, so they spread from 0.045
    // either side of the pivot to `rear` either side of the axle.
    shapes::AddLine(mesh_, n * front, axle + n * rear, 0.02f, chain);
    shapes::AddLine(mesh_, -n * front, axle - n * rear, 0.02f, chain);
    // A whole ring rather than the wrapped half: it is the simplest shape that meets both runs at
    // every angle of the arm.
    Ring(mesh_, axle, rear - 0.01f, rear + 0.01f, chain, 0, 2 * kPi, 32);

    // Axle block with the chain adjuster.
    shapes::AddCapsule(mesh_, axle + along * 0.05f, axle - along * 0.04f, 0.045f, 0.045f, armShade);
    shapes::AddCircle(mesh_, axle, 0.032f, kSteelDark, 0, 12);
    Hexagon(mesh_, axle, 0.02f, kChrome);
}

// ---- nitro flame ----

namespace {

// A fan from an inner point to a convex outline, the colour running from the one to the other.
void Glow(Mesh& m, Vec2 centre, Color inner, std::span<const Vec2> outline, Color rim) {
    // The centre takes index `base` and the outline follows from `base + 1`. The remainder closes
    // the fan: with ten points the last triangle joins point 9 to point 0. The colours sit on the
    // vertices, so the renderer blends them between centre and edge.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.AddVertex({centre, 0}, inner);
    for (Vec2 p : outline) m.AddVertex({p, 0}, rim);
    const auto n = static_cast<std::uint32_t>(outline.size());
    for (std::uint32_t k = 0; k < n; ++k) m.AddTriangle(base, base + 1 + k, base + 1 + (k + 1) % n);
}

// A teardrop lying along -x from the nozzle at the origin.
void Teardrop(Vec2 (&out)[10], float length, float halfWidth, float wobble) {
    // Shares of the length and half width at five stations from nozzle to tip; the flame is widest
    // at 0.12 of its length.
    const float xs[] = {0.02f, -0.12f, -0.3f, -0.55f, -1.0f};
    const float ws[] = {0.55f, 1.0f, 0.85f, 0.5f, 0.0f};
    for (int k = 0; k < 5; ++k) {
        // The bend grows with the square of the distance from the nozzle, so the root stays still
        // while the tail swings. At the tip it equals `wobble`, a distance that does not scale
        // with the flame's length.
        const float bend = wobble * xs[k] * xs[k];
        out[k] = {xs[k] * length, halfWidth * ws[k] + bend};
        // One side is filled from the front and the other from the back, so the ten points go
        // round the outline in order, as `Glow` needs. Points 4 and 5 both fall on the tip, where
        // the width is 0.
        out[9 - k] = {xs[k] * length, -halfWidth * ws[k] + bend};
    }
}

}  // namespace

void NitroFlameArt::Rebuild() {
    mesh_.Clear();
    // Two beats that never line up, so the flicker does not look like a loop.
    const auto t = static_cast<float>(engine::Time::GameTime());
    // The two sines add at most 0.18 either way, so the flame's length varies between 0.64 and 1.0
    // of `length`.
    const float flicker = 0.82f + 0.1f * std::sin(t * 41.0f) + 0.08f * std::sin(t * 23.0f + 1.3f);
    const float wobble = 0.25f * std::sin(t * 17.0f);
    Vec2 outline[10];
    // Three teardrops are laid over each other from the largest to the smallest: orange, pale
    // yellow, white. They share one flicker and one wobble, so they stretch and bend together;
    // drawing them in another order would bury the core.
    Teardrop(outline, length * flicker, width * 0.5f, wobble);
    Glow(mesh_, {-0.1f * length, 0}, Color(1.0f, 0.72f, 0.2f, 1), outline, Color(1.0f, 0.32f, 0.06f, 0.25f));
    Teardrop(outline, length * flicker * 0.62f, width * 0.32f, wobble);
    Glow(mesh_, {-0.06f * length, 0}, Color(1, 1, 0.92f, 1), outline, Color(1.0f, 0.85f, 0.3f, 0.2f));
    Teardrop(outline, length * flicker * 0.3f, width * 0.18f, wobble);
    Glow(mesh_, {-0.03f * length, 0}, Color(1, 1, 1, 1), outline, Color(1, 1, 0.9f, 0.6f));
}

// ---- dressing ----

namespace {

// The art takes its size from the wheel's own solid circle, so what is drawn fits what rolls on
// the ground. Trigger circles are passed over, the first solid one counts, and `fallback` serves a
// wheel that has none.
float TyreRadius(const engine::GameObject& wheel, float fallback) {
    for (const engine::CircleCollider2D* c : wheel.GetComponents<engine::CircleCollider2D>()) {
        if (!c->isTrigger()) return c->radius();
    }
    return fallback;
}

// Returns the component already on the object or adds one, so dressing a unit twice does not stack
// up a second copy.
template <typename T>
T& Ensure(engine::GameObject& object) {
    T* found = object.GetComponent<T>();
    return found ? *found : object.AddComponent<T>();
}

// Finds or creates a child in the same spirit as `Ensure`. A new child takes over its owner's
// layer; one that already exists keeps the layer it has.
engine::GameObject& ChildNamed(engine::GameObject& owner, const char* name) {
    if (engine::Transform* child = owner.transform().Find(name)) return child->gameObject();
    engine::GameObject& object = engine::GameObject::Create(name, &owner.transform());
    object.SetLayer(owner.layer());
    return object;
}

}  // namespace

// Can be called again on the same unit to change its bike, since the fork, swing arm and flame
// components are reused and given new values. A part that is not found by name is skipped along
// with whatever hangs on it, and the others are still dressed.
void ApplyBikeColours(engine::GameObject& unit, int bikeId) {
    const BikeColours& colours = BikePalette(bikeId);
    // The default geometry, not one measured from the unit. Only the wheels' radii are taken from
    // the unit's colliders.
    const BikeGeometry geometry;
    if (engine::Transform* found = unit.transform().Find("Bike")) {
        engine::GameObject& bike = found->gameObject();
        // The builder captures copies, including of the scheme behind the `colours` reference, so
        // it does not depend on this function's locals once the call is over.
        BodyArtChild(bike, RiderUnitOrder::kFrame).MakeWhenDrawn([geometry, colours] {
            return BikeArt::BuildFrame(geometry, colours);
        });

        if (engine::Transform* w = found->Find("FrontWheel")) {
            engine::GameObject& wheel = w->gameObject();
            const float r = TyreRadius(wheel, geometry.frontWheelRadius);
            BodyArtChild(wheel, RiderUnitOrder::kWheels).MakeWhenDrawn([r, colours] {
                return BikeArt::BuildWheel(r, true, colours);
            });
            auto& fork = Ensure<ForkArt>(ChildNamed(bike, kForkChild));
            fork.sortingOrder = RiderUnitOrder::kFork;
            fork.wheel = &wheel;
            fork.top = BikeArt::ForkTop(geometry);
            // The same radius that sized the wheel's mesh, so the fender's arc keeps its gap to
            // the tyre as drawn.
            fork.wheelRadius = r;
            fork.suspensionAngle = geometry.frontSuspensionAngle;
            fork.colours = colours;
        }
        engine::Transform* w = found->Find("BackWheel");
        if (w) {
            engine::GameObject& wheel = w->gameObject();
            const float r = TyreRadius(wheel, geometry.backWheelRadius);
            BodyArtChild(wheel, RiderUnitOrder::kWheels).MakeWhenDrawn([r, colours] {
                return BikeArt::BuildWheel(r, false, colours);
            });
            // The arm is set up inside the back wheel's branch because it needs that wheel for its
            // axle and its sprocket size. Without a back wheel it is left untouched.
            if (engine::Transform* arm = found->Find("BikeBack")) {
                auto& swing = Ensure<SwingArmArt>(arm->gameObject());
                swing.sortingOrder = RiderUnitOrder::kSwingArm;
                swing.wheel = &wheel;
                swing.frame = &bike;
                // With a wheel radius of 0.3 the chain wraps at 0.099, level with the sprocket
                // that `BuildWheel` draws for the same radius.
                swing.sprocketRadius = r * kSprocketShare;
                swing.colours = colours;
            }
        }
        if (engine::Transform* flame = found->Find("flame")) {
            // The flame gets its place in the drawing order and no colours, so it looks the same
            // on each bike.
            Ensure<NitroFlameArt>(flame->gameObject()).sortingOrder = RiderUnitOrder::kEffects;
        }
    }
    // The character is looked up on the unit, not on the bike, so the rider is dressed even when
    // there is no bike object.
    if (engine::Transform* character = unit.transform().Find("Character")) {
        // A copy, because the scheme in the table is constant and the special rider comes from the
        // bike's id rather than from the scheme.
        RiderColours rider = colours.rider;
        rider.special = SpecialRiderOf(bikeId);
        RiderArt::Dress(character->gameObject(), rider);
    }
}

}  // namespace game
