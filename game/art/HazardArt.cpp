/*
 * Builds still meshes for rolling balls, trains, rails, tunnel mouths, wheels, planks and posts
 * from flat coloured polygons. Each builder starts an empty mesh, adds its parts from back to
 * front and returns it by value, with no state kept between calls. Later parts cover earlier ones,
 * so changing the order of the calls changes the picture. The train and the rails also use z for
 * width, while the other shapes lie in the x-y plane.
 */
#include "game/art/HazardArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Shapes.h"
#include "game/art/Palette.h"

using engine::Color;
using engine::Mesh;
using engine::Vec2;
namespace shapes = engine::shapes;

namespace game {
namespace {

// Angles run counter-clockwise from +x, so 90 degrees is straight up.
Vec2 Polar(float radius, float degrees) {
    return {radius * std::cos(degrees * engine::kDegToRad), radius * std::sin(degrees * engine::kDegToRad)};
}

// A lumpy outline: the radius wobbles so the ball is no perfect circle.
std::vector<Vec2> Lumpy(float radius, float wobble, std::uint32_t salt) {
    std::vector<Vec2> out;
    constexpr int kCorners = 28;
    for (int i = 0; i < kCorners; ++i) {
        // A Scatter value of 0 gives radius * (1 - wobble), 0.5 the plain radius and 1 gives
        // radius * (1 + wobble).
        float r = radius * (1 - wobble + 2 * wobble * Scatter(static_cast<std::uint32_t>(i), salt));
        out.push_back(Polar(r, 360.0f * static_cast<float>(i) / kCorners));
    }
    return out;
}

// A box side of the train: a rectangle at depth z.
void Side(Mesh& m, Vec2 min, Vec2 max, Color c, float z) { shapes::AddRect(m, min, max, c, z); }

// The top of a box between the two sides, so the roof shows from above.
void Roof(Mesh& m, float x0, float x1, float y, float halfWidth, Color c) {
    // The four corners go round the rectangle in order, and the two triangles share the diagonal
    // from a to d.
    const std::uint32_t a = m.AddVertex({x0, y, -halfWidth}, c), b = m.AddVertex({x1, y, -halfWidth}, c),
                        d = m.AddVertex({x1, y, halfWidth}, c), e = m.AddVertex({x0, y, halfWidth}, c);
    m.AddTriangle(a, b, d);
    m.AddTriangle(a, d, e);
}

// The end of a box facing +x or -x at x, between the two sides.
void End(Mesh& m, float x, float y0, float y1, float halfWidth, Color c) {
    const std::uint32_t a = m.AddVertex({x, y0, -halfWidth}, c), b = m.AddVertex({x, y0, halfWidth}, c),
                        d = m.AddVertex({x, y1, halfWidth}, c), e = m.AddVertex({x, y1, -halfWidth}, c);
    m.AddTriangle(a, b, d);
    m.AddTriangle(a, d, e);
}

const Color kTrainRed = Color::Bytes(196, 48, 42);
const Color kTrainDark = Color::Bytes(46, 44, 52);
const Color kTrainTrim = Color::Bytes(238, 196, 72);
const Color kWindow = Color::Bytes(150, 206, 236);
const Color kCarGreen = Color::Bytes(58, 122, 88);
const Color kCarBlue = Color::Bytes(52, 96, 160);

// The near side of the engine: everything the viewer reads, in front of the box.
void EngineSide(Mesh& m, float z) {
    // Everything is placed from the two ends, x 0 at the front and x -7 at the back, so the cab
    // stays at the rear if the engine's length changes.
    const float f = 0, back = -HazardArt::kEngineLength;
    Side(m, {back, 0.5f}, {f, 1.2f}, kTrainDark, z);               // running board and frame
    Side(m, {back + 2.8f, 1.2f}, {f - 0.3f, 2.9f}, kTrainRed, z);  // boiler
    // Darker bands round the boiler, 0.12 m wide and 1 m apart from x -3.6 on; they need the
    // boiler painted first.
    for (float x = back + 3.4f; x < f - 0.6f; x += 1.0f)
        Side(m, {x, 1.2f}, {x + 0.12f, 2.9f}, kTrainRed.Scaled(0.82f), z);
    // Painted after the bands, so it covers their top 0.25 m and runs unbroken along the boiler.
    Side(m, {back + 2.8f, 2.65f}, {f - 0.3f, 2.9f}, kTrainTrim, z);
    Side(m, {back, 1.2f}, {back + 2.8f, HazardArt::kTrainHeight}, kTrainRed.Scaled(0.9f), z);  // cab
    // The cab ends at back + 2.8, so this roof sticks out 0.15 m at both ends.
    Side(m, {back - 0.15f, HazardArt::kTrainHeight}, {back + 2.95f, HazardArt::kTrainHeight + 0.25f}, kTrainDark, z);
    Side(m, {back + 0.5f, 2.3f}, {back + 2.3f, 3.3f}, kWindow, z);
    // A bar in the cab's own colour splits the window into two panes of 0.85 m each.
    Side(m, {back + 1.35f, 2.3f}, {back + 1.45f, 3.3f}, kTrainRed.Scaled(0.9f), z);
    // Chimney and dome.
    const float cx = HazardArt::kChimneyX;
    // The chimney stands on the boiler's top at 2.9 and widens from 0.7 m to 1 m at its mouth.
    shapes::AddPolygon(m,
                       {{cx - 0.35f, 2.9f},
                        {cx + 0.35f, 2.9f},
                        {cx + 0.5f, HazardArt::kChimneyTop},
                        {cx - 0.5f, HazardArt::kChimneyTop}},
                       kTrainDark, z);
    Side(m, {cx - 0.6f, HazardArt::kChimneyTop - 0.05f}, {cx + 0.6f, HazardArt::kChimneyTop + 0.15f},
         kTrainDark.Scaled(0.7f), z);
    shapes::AddEllipse(m, {back + 4.3f, 2.95f}, {0.55f, 0.4f}, kTrainTrim, z);
    // Cow catcher and lamp at the front.
    shapes::AddPolygon(m, {{f - 0.3f, 1.2f}, {f - 0.3f, 0.35f}, {f + 0.55f, 0.35f}}, kTrainDark.Scaled(1.3f), z);
    shapes::AddCircle(m, {f - 0.15f, 2.35f}, 0.22f, kTrainTrim.Scaled(1.1f), z);
    shapes::AddCircle(m, {f - 0.15f, 2.35f}, 0.12f, Color::Bytes(255, 250, 220), z);
}

// The wagon reaches backwards from `front`, towards -x, like the whole train.
void CarSide(Mesh& m, float front, Color body, float z) {
    const float back = front - HazardArt::kCarLength;
    Side(m, {back, 0.5f}, {front, 1.0f}, kTrainDark, z);
    Side(m, {back + 0.1f, 1.0f}, {front - 0.1f, 3.1f}, body, z);
    Side(m, {back, 3.1f}, {front, 3.35f}, body.Scaled(0.7f), z);
    Side(m, {back + 0.1f, 1.0f}, {front - 0.1f, 1.25f}, kTrainTrim, z);
    for (int w = 0; w < 4; ++w) {
        // The windows start every 1.3 m and are 0.95 m wide: the last spans back + 4.4 to back +
        // 5.35, inside the body's end at back + 5.9. Another wagon length needs new spacing here.
        const float x0 = back + 0.5f + static_cast<float>(w) * 1.3f;
        Side(m, {x0, 2.0f}, {x0 + 0.95f, 2.8f}, kWindow, z);
        // A lighter strip over the top of the pane, so it must follow the pane.
        Side(m, {x0, 2.55f}, {x0 + 0.95f, 2.8f}, kWindow.Scaled(1.12f), z);
    }
}

}  // namespace

Mesh HazardArt::BuildBall(float radius, TerrainType terrain) {
    Mesh m;
    Color base, shade, light, mark;
    switch (terrain) {
        case TerrainType::Snow:
            base = Color::Bytes(236, 244, 252), shade = Color::Bytes(188, 206, 228), light = Color::White(),
            mark = Color::Bytes(164, 186, 214);
            break;
        case TerrainType::Sand:
            base = Color::Bytes(196, 146, 92), shade = Color::Bytes(150, 104, 64), light = Color::Bytes(226, 184, 128),
            mark = Color::Bytes(120, 82, 52);
            break;
        default:
            base = Color::Bytes(142, 140, 136), shade = Color::Bytes(102, 100, 98), light = Color::Bytes(178, 176, 170),
            mark = Color::Bytes(78, 76, 76);
            break;
    }
    // Snow is packed rounder: its outline strays at most about half as far as the rocks' does.
    const float wobble = terrain == TerrainType::Snow ? 0.03f : 0.07f;
    shapes::AddPolygon(m, Lumpy(radius, wobble, 11), shade);
    // The same salt as the rim gives the body the same lumps at 93% of the size. Moved up and left
    // by about 4% of the radius, it stays inside the rim and leaves a wider shaded crescent at the
    // lower right.
    std::vector<Vec2> body = Lumpy(radius * 0.93f, wobble, 11);
    for (Vec2& p : body) p = p + Vec2{-0.03f, 0.03f} * radius;
    shapes::AddPolygon(m, body, base);
    // Patches and cracks spread round the ball: its turning shows.
    for (int i = 0; i < 6; ++i) {
        // One mark to each 60 degree sector, shifted a little by Scatter, so no side of the ball
        // is left bare.
        const float angle = 60.0f * static_cast<float>(i) + 20 * Scatter(static_cast<std::uint32_t>(i), 3);
        const Vec2 at = Polar(radius * (0.35f + 0.35f * Scatter(static_cast<std::uint32_t>(i), 5)), angle);
        if (terrain == TerrainType::Snow) {
            shapes::AddEllipse(m, at, Vec2{0.22f, 0.13f} * radius, shade);
        } else {
            // A crack leaves the mark's point at 70 degrees to the radius; the second line
            // branches off at its middle, giving a fork.
            shapes::AddLine(m, at, at + Polar(radius * 0.3f, angle + 70), radius * 0.05f, mark);
            shapes::AddLine(m, at + Polar(radius * 0.15f, angle + 70), at + Polar(radius * 0.3f, angle + 20),
                            radius * 0.04f, mark);
        }
    }
    // 200 and 20 degrees are opposite each other, so this seam runs through the centre and reads
    // as a turning spoke.
    shapes::AddLine(m, Polar(radius * 0.85f, 200), Polar(radius * 0.85f, 20), radius * 0.06f, mark.WithAlpha(0.8f));
    shapes::AddEllipse(m, Polar(radius * 0.45f, 125), Vec2{0.26f, 0.18f} * radius, light);
    return m;
}

Mesh HazardArt::BuildTrain(int cars, float width, float nearSide, bool frontSeen) {
    Mesh m;
    const float half = width / 2;
    // A nearSide of 0 counts as positive. With width 3 and nearSide -1 the seen side is at z -1.5
    // and the far side at +1.5.
    const float near = nearSide < 0 ? -half : half;
    const float length = TrainLength(cars);
    // Front x of wagon c, counted from 0 behind the engine: -7.6, then -14.2. With two wagons the
    // last one ends at -20.2, which matches TrainLength(2).
    auto carFront = [&](int c) { return -kEngineLength - kCarGap - static_cast<float>(c) * (kCarLength + kCarGap); };
    // Hidden faces first: the far side, the end turned away, the roofs; then the seen end and side.
    Side(m, {-length, 0.5f}, {0, 3.3f}, kTrainDark.Scaled(0.8f), -near);
    auto rearEnd = [&] { End(m, -length, 0.5f, 3.35f, half, kTrainDark); };
    auto frontEnd = [&] {
        // The front is stepped: the narrower boiler's face at x -0.3, then the full-width beam at
        // 0.55 where the cow catcher ends.
        End(m, -0.3f, 1.2f, 2.9f, half * 0.7f, kTrainRed.Scaled(1.1f));
        End(m, 0.55f, 0.35f, 1.2f, half, kTrainDark.Scaled(1.1f));
        shapes::AddCircle(m, {0.56f, 2.35f}, 0.3f, kTrainTrim, 0);
    };
    // The end turned away goes in before the roofs and the seen end after them, so exactly one of
    // the two is painted at each place.
    if (frontSeen)
        rearEnd();
    else
        frontEnd();
    Roof(m, -kEngineLength, -kEngineLength + 2.8f, kTrainHeight + 0.25f, half, kTrainDark.Scaled(1.2f));
    // The boiler's roof is only 0.7 of the width, the same as its front face, so the two edges
    // meet.
    Roof(m, -kEngineLength + 2.8f, -0.3f, 2.9f, half * 0.7f, kTrainRed.Scaled(0.75f));
    for (int c = 0; c < cars; ++c)
        Roof(m, carFront(c) - kCarLength, carFront(c), 3.35f, half, (c % 2 ? kCarBlue : kCarGreen).Scaled(0.7f));
    if (frontSeen)
        frontEnd();
    else
        rearEnd();
    EngineSide(m, near);
    // The near sides come last, over roofs and ends. Even wagons are green and odd ones blue, the
    // same choice as for their roofs above.
    for (int c = 0; c < cars; ++c) {
        // Fills the gap ahead of each wagon; for wagon 0 that is x -7.6 to -7, up to the engine.
        Side(m, {carFront(c), 0.8f}, {carFront(c) + kCarGap, 0.95f}, kTrainDark, near);  // coupling
        CarSide(m, carFront(c), c % 2 ? kCarBlue : kCarGreen, near);
    }
    return m;
}

Mesh HazardArt::BuildRails(const std::vector<engine::Vec3>& points, float width) {
    Mesh m;
    const Color ballast = Color::Bytes(132, 118, 104), sleeper = Color::Bytes(96, 66, 44),
                rail = Color::Bytes(176, 180, 190);
    auto strip = [&](engine::Vec3 a, engine::Vec3 b, float offset, float halfWidth, Color c, float lift) {
        const engine::Vec3 along = b - a;
        // Length and direction ignore y, so a strip stays level from side to side even where the
        // track climbs. For a stretch along +x, `across` is +z.
        const float len = std::sqrt(along.x * along.x + along.z * along.z);
        // A repeated point or a vertical step has no direction across and would divide by about
        // zero.
        if (len < 1e-4f) return;
        const engine::Vec3 across{-along.z / len, 0, along.x / len};
        // Each layer gets its own lift, 0 for ballast, 0.01 for sleepers and 0.03 for rails, so
        // that they don't lie in one plane.
        const engine::Vec3 up{0, lift, 0};
        const std::uint32_t i0 = m.AddVertex(a + across * (offset - halfWidth) + up, c),
                            i1 = m.AddVertex(b + across * (offset - halfWidth) + up, c),
                            i2 = m.AddVertex(b + across * (offset + halfWidth) + up, c),
                            i3 = m.AddVertex(a + across * (offset + halfWidth) + up, c);
        m.AddTriangle(i0, i1, i2);
        m.AddTriangle(i0, i2, i3);
    };
    // Starting at 1 pairs each point with the one before; no points or a single one give an empty
    // mesh.
    for (size_t i = 1; i < points.size(); ++i) strip(points[i - 1], points[i], 0, width / 2, ballast, 0.0f);
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec3 a = points[i - 1], b = points[i];
        const float len = engine::Vec3::Distance(a, b);
        // A sleeper takes 0.25 m and must fit whole. A 2 m stretch gets two, at 0.4 and 1.3, and
        // one of 0.65 m or less gets none. Spacing starts afresh at every point of the line.
        for (float s = 0.4f; s + 0.25f < len; s += 0.9f) {
            strip(engine::Vec3::Lerp(a, b, s / len), engine::Vec3::Lerp(a, b, (s + 0.25f) / len), 0, width * 0.42f,
                  sleeper, 0.01f);
        }
    }
    // The rails' centres are 1.44 m apart whatever the width, so `width` only changes ballast and
    // sleepers.
    for (float side : {-0.72f, 0.72f}) {
        for (size_t i = 1; i < points.size(); ++i) strip(points[i - 1], points[i], side, 0.06f, rail, 0.03f);
    }
    return m;
}

Mesh HazardArt::BuildTunnelMouth(float width, TerrainType terrain) {
    Mesh m;
    const TerrainPalette& land = TerrainPaletteFor(terrain);
    const Color stone = Color::Lerp(land.stone, Color::Bytes(128, 124, 118), 0.5f), dark = Color::Bytes(22, 20, 24);
    // For width 3 the opening is 4.2 m wide, its round arch begins at 4 m and tops out at 6.1 m.
    const float half = width * 0.7f, spring = kTrainHeight + 0.4f, crown = spring + half;
    constexpr float kBelow = 1.5f;  // m under the rails, hidden by the ground in front
    // A mound of the land, its top in the land's surface colour, rising over the arch.
    std::vector<engine::Vec2> mound;
    constexpr int kMoundSteps = 16;
    constexpr float kMoundHalf = 13, kMoundHigh = 10;  // m
    // The outline starts at the lower right corner, passes over the top to the left and closes
    // along the bottom.
    mound.push_back({kMoundHalf, -kBelow});
    for (int i = 0; i <= kMoundSteps; ++i) {
        const float t = static_cast<float>(i) / kMoundSteps;  // right to left
        const float x = kMoundHalf * (1 - 2 * t);
        // At t 0.5 the mound is 9.8 m high. The power below 1 makes its flanks steep and its top
        // broad. The max matters at t 1, where rounding can leave the sine just below 0 and pow
        // would give NaN.
        mound.push_back(
            {x, kMoundHigh * std::pow(std::max(0.0f, std::sin(std::numbers::pi_v<float> * t)), 0.6f) - 0.2f});
    }
    mound.push_back({-kMoundHalf, -kBelow});
    shapes::AddPolygon(m, mound, land.bodyTop);
    // Runs over the arc's points alone: the first and last entries are the buried corners and get
    // no surface strip.
    for (int i = 1; i + 2 < static_cast<int>(mound.size()); ++i) {
        const engine::Vec2 a = mound[static_cast<std::size_t>(i)], b = mound[static_cast<std::size_t>(i) + 1];
        shapes::AddConvex(m, std::array<engine::Vec2, 4>{a, b, b - engine::Vec2{0, 0.5f}, a - engine::Vec2{0, 0.5f}},
                          land.edge);
    }
    // The dark inside, then a stone frame round it: two piers and a lintel over the round arch.
    shapes::AddRect(m, {-half, -kBelow}, {half, spring}, dark);
    // The full ellipse is used; its lower half falls on the dark rectangle and doesn't show.
    shapes::AddEllipse(m, {0, spring}, {half, half}, dark);
    constexpr float kFrame = 0.9f;  // m of stone round the opening
    shapes::AddRect(m, {-half - kFrame, -kBelow}, {-half, spring}, stone);
    shapes::AddRect(m, {half, -kBelow}, {half + kFrame, spring}, stone);
    constexpr int kArchSteps = 12;
    for (int i = 0; i < kArchSteps; ++i) {
        const float a0 = std::numbers::pi_v<float> * static_cast<float>(i) / kArchSteps;
        const float a1 = std::numbers::pi_v<float> * static_cast<float>(i + 1) / kArchSteps;
        const engine::Vec2 in0{half * std::cos(a0), spring + half * std::sin(a0)};
        const engine::Vec2 in1{half * std::cos(a1), spring + half * std::sin(a1)};
        // Scaling away from the arch's centre keeps the ring 0.9 m thick all round: with half 2.1
        // the factor is 3 / 2.1.
        const engine::Vec2 out0 = engine::Vec2{0, spring} + (in0 - engine::Vec2{0, spring}) * ((half + kFrame) / half);
        const engine::Vec2 out1 = engine::Vec2{0, spring} + (in1 - engine::Vec2{0, spring}) * ((half + kFrame) / half);
        // Two alternating shades make the twelve pieces read as separate stones.
        shapes::AddConvex(m, std::array<engine::Vec2, 4>{in0, out0, out1, in1}, i % 2 ? stone : stone.Scaled(0.88f));
    }
    // The keystone sticks out 0.1 m past the ring on both sides and covers the joint at the top.
    shapes::AddRect(m, {-0.35f, crown - 0.1f}, {0.35f, crown + kFrame + 0.1f}, stone.Scaled(0.8f));
    return m;
}

Mesh HazardArt::BuildTrainWheel(float radius) {
    Mesh m;
    // Three shrinking discs leave rings: a dark tyre, a red rim from 0.84 to 0.68 of the radius,
    // and a darker hollow behind the spokes.
    shapes::AddCircle(m, {}, radius, kTrainDark);
    shapes::AddCircle(m, {}, radius * 0.84f, kTrainRed);
    shapes::AddCircle(m, {}, radius * 0.68f, kTrainRed.Scaled(0.75f));
    for (int i = 0; i < 8; ++i)
        shapes::AddLine(m, {}, Polar(radius * 0.8f, 45.0f * static_cast<float>(i)), radius * 0.12f, kTrainRed);
    shapes::AddCircle(m, {}, radius * 0.22f, kTrainTrim);
    // A counterweight on one side shows which way the wheel turns.
    shapes::AddEllipse(m, Polar(radius * 0.48f, 90), {radius * 0.3f, radius * 0.16f}, kTrainDark.Scaled(1.4f));
    return m;
}

Mesh HazardArt::BuildPlank(float length, float thickness) {
    Mesh m;
    const Color wood = Color::Bytes(164, 112, 64), dark = Color::Bytes(112, 72, 40), light = Color::Bytes(196, 146, 92);
    const float hx = length / 2, hy = thickness / 2;
    // The dark rectangle remains visible as an outline, 0.03 m wide at the ends and bottom and
    // 0.02 m at the top. These insets are fixed metres and don't scale with the plank.
    shapes::AddRect(m, {-hx, -hy}, {hx, hy}, dark);
    shapes::AddRect(m, {-hx + 0.03f, -hy + 0.03f}, {hx - 0.03f, hy - 0.02f}, wood);
    shapes::AddRect(m, {-hx + 0.05f, hy - 0.07f}, {hx - 0.05f, hy - 0.03f}, light);
    shapes::AddLine(m, {-hx * 0.6f, -hy * 0.2f}, {hx * 0.3f, -hy * 0.1f}, 0.02f, dark);
    for (float x : {-hx + 0.1f, hx - 0.1f}) shapes::AddCircle(m, {x, 0}, 0.035f, Color::Bytes(70, 70, 76));
    return m;
}

Mesh HazardArt::BuildBridgePost(float height) {
    Mesh m;
    const Color wood = Color::Bytes(128, 84, 48), dark = Color::Bytes(92, 58, 34), rope = Color::Bytes(214, 190, 138);
    // The post goes 1.2 m below the origin, so its foot stays out of sight where the ground is
    // uneven.
    shapes::AddRect(m, {-0.14f, -1.2f}, {0.14f, height}, dark);
    shapes::AddRect(m, {-0.1f, -1.2f}, {0.08f, height - 0.02f}, wood);
    shapes::AddEllipse(m, {0, height}, {0.15f, 0.07f}, wood.Scaled(1.2f));
    for (int i = 0; i < 3; ++i) {
        // Three turns of rope at 0.35, 0.47 and 0.59 m below the top, each rising 0.06 m to the
        // right.
        const float y = height - 0.35f - 0.12f * static_cast<float>(i);
        shapes::AddLine(m, {-0.16f, y}, {0.16f, y + 0.06f}, 0.05f, rope);
    }
    return m;
}

}  // namespace game
