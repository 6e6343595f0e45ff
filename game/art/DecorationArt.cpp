/*
 * Builds the mesh of one piece of trackside scenery from a shape name and the terrain, standing on
 * an origin at ground level. Build starts with an empty mesh and hands it to one builder, which
 * appends its shapes from back to front, so reordering the calls changes what hides what. Terrain
 * swaps the whole builder for a tree, but only the colours and snow details for a rock or bush.
 */
#include "game/art/DecorationArt.h"

#include <cmath>
#include <vector>

#include "engine/render/Shapes.h"

using engine::Color;
using engine::Mesh;
using engine::Vec2;
namespace shapes = engine::shapes;

namespace game {
namespace {

// Every shape reaches this far below its origin, so it stays planted on a slope.
constexpr float kSink = 0.35f;

const Color kBark = Color::Bytes(120, 78, 48);
const Color kBarkDark = Color::Bytes(92, 58, 36);
const Color kSnow = Color::Bytes(246, 250, 255);

// A tapering four-sided trunk. baseWidth applies at the buried foot, not at ground level: the
// leafy tree's 0.32 has already narrowed to about 0.29 at the origin's height.
void Trunk(Mesh& m, float height, float baseWidth, float topWidth, Color c) {
    const Vec2 outline[] = {
        {-baseWidth / 2, -kSink}, {baseWidth / 2, -kSink}, {topWidth / 2, height}, {-topWidth / 2, height}};
    shapes::AddConvex(m, outline, c);
}

void LeafyTree(Mesh& m) {
    const Color dark = Color::Bytes(52, 128, 62), mid = Color::Bytes(74, 160, 74), light = Color::Bytes(118, 196, 92);
    Trunk(m, 1.7f, 0.32f, 0.16f, kBark);
    // The shaded side's right corners, 0.16 and 0.08, are half the trunk's two widths, so it ends
    // exactly on the trunk's edge. Change them together.
    const Vec2 shade[] = {{0.02f, -kSink}, {0.16f, -kSink}, {0.08f, 1.7f}, {0.02f, 1.7f}};
    shapes::AddConvex(m, shade, kBarkDark);
    shapes::AddLine(m, {0.02f, 1.1f}, {0.42f, 1.6f}, 0.09f, kBark);
    // The crown goes on after the trunk and branch to hide their ends, working from dark circles
    // at the back to light ones in front.
    shapes::AddCircle(m, {-0.55f, 1.85f}, 0.62f, dark);
    shapes::AddCircle(m, {0.58f, 1.92f}, 0.6f, dark);
    shapes::AddCircle(m, {0.0f, 2.5f}, 0.82f, mid);
    shapes::AddCircle(m, {-0.45f, 2.05f}, 0.52f, mid);
    shapes::AddCircle(m, {0.46f, 2.12f}, 0.5f, mid);
    shapes::AddCircle(m, {-0.2f, 2.78f}, 0.4f, light);
    shapes::AddCircle(m, {-0.4f, 2.62f}, 0.17f, light.Scaled(1.12f));
}

void SnowyPine(Mesh& m) {
    const Color needles = Color::Bytes(36, 98, 78), shade = Color::Bytes(28, 78, 64);
    Trunk(m, 0.9f, 0.3f, 0.22f, kBarkDark);
    // Three tiers, wide to narrow; snow lies along each tier's lower edge and caps the top.
    const float tiers[][3] = {
        {0.6f, 1.25f, 1.9f}, {1.45f, 1.0f, 1.55f}, {2.25f, 0.72f, 1.3f}};  // foot, half width, height
    // Tiers are drawn from the bottom up, so each covers the tip of the one below: the first peaks
    // at 2.5, well above the second's foot at 1.45.
    for (const auto& t : tiers) {
        float foot = t[0], half = t[1], h = t[2];
        shapes::AddTriangle(m, {-half, foot}, {half, foot}, {0, foot + h}, needles);
        shapes::AddTriangle(m, {0, foot}, {half, foot}, {0, foot + h}, shade);
        // A scalloped shelf: three drifts sagging between the branch tips.
        std::vector<Vec2> shelf;
        constexpr int kPoints = 12;
        for (int i = 0; i <= kPoints; ++i) {
            float u = static_cast<float>(i) / kPoints;
            float x = -half * 1.04f + u * half * 2.08f;
            // This lower edge stays between foot - 0.11 and foot + 0.03, below the upper edge at
            // foot + 0.1, so the outline does not cross itself.
            shelf.push_back({x, foot - 0.04f - 0.07f * std::sin(u * 3 * std::numbers::pi_v<float>)});
        }
        // The upper edge runs back from right to left, which joins both edges into one closed
        // outline. It is narrower because the tier tapers.
        for (int i = kPoints; i >= 0; --i) {
            float u = static_cast<float>(i) / kPoints;
            float x = -half * 0.92f + u * half * 1.84f;
            shelf.push_back({x, foot + 0.1f});
        }
        shapes::AddPolygon(m, shelf, kSnow);
    }
    // These repeat the top tier's foot, half width and height from the table. At 62 percent of its
    // height, 38 percent of the half width is left, so the cap's lower corners lie on the tier's
    // slopes; a change to that tier must be made here too.
    const float capFoot = 2.25f + 1.3f * 0.62f, capHalf = 0.72f * 0.38f;
    const Vec2 cap[] = {{-capHalf, capFoot}, {-capHalf * 0.4f, capFoot - 0.1f},
                        {0, capFoot},        {capHalf * 0.5f, capFoot - 0.09f},
                        {capHalf, capFoot},  {0, 2.25f + 1.3f}};
    shapes::AddPolygon(m, cap, kSnow);
}

void Cactus(Mesh& m) {
    const Color skin = Color::Bytes(96, 156, 84), rib = Color::Bytes(76, 132, 70), light = Color::Bytes(132, 186, 104);
    // A column with a rounded top. The rectangle stops half a width short and the circle fills the
    // rest, so the total is exactly `height`: the main stem's rectangle ends at 2.45 and its dome
    // peaks at 2.7.
    auto column = [&](Vec2 foot, float width, float height) {
        shapes::AddRect(m, foot - Vec2{width / 2, 0}, foot + Vec2{width / 2, height - width / 2}, skin);
        shapes::AddCircle(m, foot + Vec2{0, height - width / 2}, width / 2, skin);
    };
    column({0, -kSink}, 0.5f, 2.7f + kSink);
    // Left arm: out, then up.
    shapes::AddRect(m, {-0.62f, 1.05f}, {0, 1.35f}, skin);
    column({-0.62f, 1.05f}, 0.3f, 0.95f);
    shapes::AddCircle(m, {-0.62f, 1.2f}, 0.15f, skin);
    // Right arm, higher.
    shapes::AddRect(m, {0, 1.5f}, {0.58f, 1.78f}, skin);
    column({0.58f, 1.5f}, 0.28f, 0.75f);
    shapes::AddCircle(m, {0.58f, 1.64f}, 0.14f, skin);
    // The rib ends at 2.45, where the stem's dome begins to curve inwards.
    shapes::AddRect(m, {0.08f, -kSink}, {0.16f, 2.45f}, rib);
    shapes::AddRect(m, {-0.17f, 0.1f}, {-0.1f, 2.4f}, light);
}

void Rock(Mesh& m, TerrainType terrain) {
    // The grey set serves every terrain other than sand and snow.
    Color body = Color::Bytes(128, 132, 140), top = Color::Bytes(166, 172, 180), dark = Color::Bytes(96, 100, 110);
    if (terrain == TerrainType::Sand) {
        body = Color::Bytes(194, 134, 80);
        top = Color::Bytes(226, 172, 108);
        dark = Color::Bytes(156, 100, 58);
    } else if (terrain == TerrainType::Snow) {
        body = Color::Bytes(112, 124, 146);
        top = Color::Bytes(146, 158, 180);
        dark = Color::Bytes(82, 92, 114);
    }
    const Vec2 outline[] = {{-0.85f, -kSink}, {0.9f, -kSink}, {0.95f, 0.2f}, {0.62f, 0.72f},
                            {0.12f, 0.95f},   {-0.5f, 0.8f},  {-0.88f, 0.3f}};
    shapes::AddConvex(m, outline, body);
    // The facets reuse corners of the outline, so their outer edges follow the silhouette, and the
    // two share the edge from (0.3, 0.55) to (0.62, 0.72). Move a shared corner in each list that
    // has it, the snow cap's included.
    const Vec2 facet[] = {{-0.5f, 0.8f}, {0.12f, 0.95f}, {0.62f, 0.72f}, {0.3f, 0.55f}, {-0.35f, 0.5f}};
    shapes::AddConvex(m, facet, top);
    const Vec2 side[] = {{0.3f, 0.55f}, {0.62f, 0.72f}, {0.95f, 0.2f}, {0.9f, -kSink}, {0.45f, -kSink}};
    shapes::AddConvex(m, side, dark);
    if (terrain == TerrainType::Snow) {
        const Vec2 cap[] = {{-0.62f, 0.66f}, {-0.5f, 0.8f},  {0.12f, 0.95f}, {0.62f, 0.72f},
                            {0.7f, 0.6f},    {0.35f, 0.66f}, {0.0f, 0.62f},  {-0.3f, 0.7f}};
        // The cap's lower edge is wavy and so not convex, which is why it is added as a general
        // polygon.
        shapes::AddPolygon(m, cap, kSnow);
    }
}

void Bush(Mesh& m, TerrainType terrain) {
    Color dark = Color::Bytes(58, 132, 60), mid = Color::Bytes(84, 166, 72), light = Color::Bytes(126, 198, 94);
    if (terrain == TerrainType::Sand) {
        dark = Color::Bytes(128, 128, 64);
        mid = Color::Bytes(156, 156, 80);
        light = Color::Bytes(186, 182, 104);
    } else if (terrain == TerrainType::Snow) {
        dark = Color::Bytes(40, 96, 78);
        mid = Color::Bytes(52, 118, 92);
        light = kSnow;
    }
    // This block carries the bush below ground level, so no gap opens under it on a slope.
    shapes::AddRect(m, {-0.9f, -kSink}, {0.9f, 0.02f}, dark);
    shapes::AddEllipse(m, {0, 0.05f}, {0.95f, 0.4f}, dark);
    shapes::AddCircle(m, {-0.5f, 0.3f}, 0.45f, dark);
    shapes::AddCircle(m, {0.5f, 0.32f}, 0.42f, mid);
    shapes::AddCircle(m, {0.0f, 0.52f}, 0.55f, mid);
    if (terrain == TerrainType::Snow) {
        // Snow lies as flat ellipses on the tops of the two mid-green circles, which peak at 1.07
        // and 0.74.
        shapes::AddEllipse(m, {-0.05f, 0.96f}, {0.4f, 0.14f}, light);
        shapes::AddEllipse(m, {0.55f, 0.68f}, {0.22f, 0.09f}, light);
    } else {
        shapes::AddCircle(m, {-0.16f, 0.72f}, 0.24f, light);
    }
}

// The chequered flag of the finish, with a gentle wave in the cloth.
void Flag(Mesh& m) {
    const Color pole = Color::Bytes(226, 228, 234), poleShade = Color::Bytes(170, 174, 184);
    shapes::AddRect(m, {-0.06f, -kSink}, {0.06f, 3.3f}, pole);
    shapes::AddRect(m, {0.02f, -kSink}, {0.06f, 3.3f}, poleShade);
    shapes::AddCircle(m, {0, 3.34f}, 0.1f, Color::Bytes(240, 196, 60));
    constexpr int kColumns = 6, kRows = 4;
    const float width = 1.5f, height = 1.0f, top = 3.25f;
    // The wave is zero at u = 0, so the cloth meets the pole without a step. It moves points only
    // up or down, by at most 0.09 m.
    auto wave = [](float u) { return 0.09f * std::sin(u * 5.0f); };
    for (int c = 0; c < kColumns; ++c) {
        // A column's right edge uses the same u as the next one's left edge, so neighbouring
        // squares get the same wave height and meet without a gap.
        float u0 = static_cast<float>(c) / kColumns, u1 = static_cast<float>(c + 1) / kColumns;
        float x0 = 0.06f + u0 * width, x1 = 0.06f + u1 * width;
        for (int r = 0; r < kRows; ++r) {
            float v0 = static_cast<float>(r) / kRows * height, v1 = static_cast<float>(r + 1) / kRows * height;
            Color square = (r + c) % 2 == 0 ? Color::Bytes(30, 32, 40) : Color::Bytes(250, 250, 250);
            // Rows count down from the top. The first square spans x 0.06 to 0.31, with its left
            // side from 3.0 to 3.25 and its right side lifted by about 0.07.
            const Vec2 q[] = {{x0, top - v1 + wave(u0)},
                              {x1, top - v1 + wave(u1)},
                              {x1, top - v0 + wave(u1)},
                              {x0, top - v0 + wave(u0)}};
            shapes::AddConvex(m, q, square);
        }
    }
}

// The wooden sign at the start: a board on a post with an arrow pointing the way.
void Sign(Mesh& m) {
    const Color wood = Color::Bytes(176, 122, 70), frame = Color::Bytes(118, 76, 44),
                arrow = Color::Bytes(255, 214, 72);
    shapes::AddRect(m, {-0.09f, -kSink}, {0.09f, 1.3f}, frame);
    shapes::AddRect(m, {-0.75f, 1.05f}, {0.75f, 1.85f}, frame);
    shapes::AddRect(m, {-0.67f, 1.12f}, {0.67f, 1.78f}, wood);
    shapes::AddRect(m, {-0.67f, 1.43f}, {0.67f, 1.47f}, wood.Scaled(0.88f));
    const Vec2 head[] = {{0.1f, 1.22f}, {0.5f, 1.45f}, {0.1f, 1.68f}};
    shapes::AddConvex(m, head, arrow);
    // The shaft runs to 0.12, past the head's base at 0.1, so no seam shows between them. Both are
    // centred on y = 1.45, the middle of the board.
    shapes::AddRect(m, {-0.45f, 1.37f}, {0.12f, 1.53f}, arrow);
}

}  // namespace

// Names must match exactly, including case; an unknown one gives an empty mesh rather than an
// error. Flags and signs look the same on every terrain.
Mesh DecorationArt::Build(std::string_view shape, TerrainType terrain) {
    Mesh m;
    if (shape == "tree") {
        if (terrain == TerrainType::Snow) {
            SnowyPine(m);
        } else if (terrain == TerrainType::Sand) {
            Cactus(m);
        } else {
            LeafyTree(m);
        }
    } else if (shape == "rock") {
        Rock(m, terrain);
    } else if (shape == "bush") {
        Bush(m, terrain);
    } else if (shape == "flag") {
        Flag(m);
    } else if (shape == "sign") {
        Sign(m);
    }
    return m;
}

}  // namespace game
