/*
 * Builds the finish gantry and the flags as coloured flat shapes in a single mesh per marker. Both
 * builders compose the same small helpers, which append to the mesh they are given and keep no
 * state of their own. Nothing here carries a depth, so layering rests on the order of the calls: a
 * backdrop has to be added before the squares, cross or stripe that lie on it.
 */
#include "game/art/TrackMarkerArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Shapes.h"

using engine::Color;
using engine::Mesh;
using engine::Vec2;
namespace shapes = engine::shapes;

namespace game {
namespace {

// Reaches this far below the origin, so a marker on a slope stays planted.
constexpr float kSink = 0.4f;

const Color kChequerDark = Color::Bytes(28, 28, 34);
const Color kChequerLight = Color::Bytes(245, 245, 240);
const Color kPostRed = Color::Bytes(214, 48, 44);
const Color kPostWhite = Color::Bytes(240, 240, 236);
const Color kPoleGrey = Color::Bytes(120, 124, 132);

// A rectangle of squares, starting dark at the lower left.
void Chequer(Mesh& m, Vec2 min, Vec2 max, int columns, int rows) {
    const float w = (max.x - min.x) / static_cast<float>(columns), h = (max.y - min.y) / static_cast<float>(rows);
    // The light backdrop covers the whole area, so the loop adds just the cells where r + c is
    // even: 4 columns by 3 rows take 6 dark squares. It must come first or it would hide them.
    shapes::AddRect(m, min, max, kChequerLight);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if ((r + c) % 2 != 0) continue;
            const Vec2 lo{min.x + w * static_cast<float>(c), min.y + h * static_cast<float>(r)};
            shapes::AddRect(m, lo, {lo.x + w, lo.y + h}, kChequerDark);
        }
    }
}

// A post in red and white bands with a dark cap.
void StripedPost(Mesh& m, float x, float width, float height) {
    constexpr float kBand = 0.6f;  // m
    int band = 0;
    // Bands start below the ground and the last is cut at the height. For the 5.2 m finish post
    // they begin at -0.4, 0.2 and so on up to 5.0, where the tenth is just 0.2 m tall.
    for (float y = -kSink; y < height; y += kBand, ++band) {
        shapes::AddRect(m, {x - width / 2, y}, {x + width / 2, std::min(y + kBand, height)},
                        band % 2 ? kPostWhite : kPostRed);
    }
    shapes::AddRect(m, {x - width / 2 - 0.06f, height - 0.08f}, {x + width / 2 + 0.06f, height + 0.12f}, kChequerDark);
}

// A pennant hanging from (x, y), its free end rippling.
void Pennant(Mesh& m, Vec2 top, float length, float height, Color color) {
    constexpr int kSegments = 8;
    std::vector<Vec2> outline;
    for (int i = 0; i <= kSegments; ++i) {
        const float u = static_cast<float>(i) / kSegments;
        // The factor u holds the cloth still at the pole, and the sine is back at zero at the tip.
        // Both edges get the same ripple, so it bends the cloth without changing its thickness.
        const float ripple = 0.08f * std::sin(u * 2 * std::numbers::pi_v<float>) * u;
        // Half the cloth's height here, tapering to 15% at the tip: a 0.8 m pennant ends 0.12 m
        // high.
        const float half = height / 2 * (1 - 0.85f * u);
        outline.push_back({top.x + u * length, top.y - height / 2 + half + ripple});
    }
    // Back along the lower edge from tip to pole, which closes the outline in order. The formulas
    // must match those of the upper edge. The ripple makes the outline concave in places, so it
    // goes to AddPolygon as a general polygon.
    for (int i = kSegments; i >= 0; --i) {
        const float u = static_cast<float>(i) / kSegments;
        const float ripple = 0.08f * std::sin(u * 2 * std::numbers::pi_v<float>) * u;
        const float half = height / 2 * (1 - 0.85f * u);
        outline.push_back({top.x + u * length, top.y - height / 2 - half + ripple});
    }
    shapes::AddPolygon(m, outline, color);
}

}  // namespace

Mesh TrackMarkerArt::BuildFinish(float span) {
    Mesh m;
    const float half = span / 2;
    constexpr float kPostWidth = 0.32f;
    constexpr float kBannerHeight = 1.0f;
    const float bannerTop = kFinishPostHeight - 0.15f;

    StripedPost(m, -half, kPostWidth, kFinishPostHeight);
    StripedPost(m, half, kPostWidth, kFinishPostHeight);

    // The banner: a dark frame round three rows of squares, square cells across the span.
    const Vec2 lo{-half + kPostWidth / 2, bannerTop - kBannerHeight}, hi{half - kPostWidth / 2, bannerTop};
    shapes::AddRect(m, {lo.x, lo.y - 0.1f}, {hi.x, hi.y + 0.1f}, kChequerDark);
    // Picks the column count that brings cells closest to square. A span of 8 m leaves 7.68 m
    // between the posts' inner faces; divided by rows of 1/3 m that is 23.04, so 23 columns.
    // Narrow spans still get 4.
    const int columns = std::max(4, static_cast<int>(std::lround((hi.x - lo.x) / (kBannerHeight / 3))));
    Chequer(m, {lo.x, lo.y}, {hi.x, hi.y}, columns, 3);

    // Small flags on the post tops.
    for (float x : {-half, half}) {
        // The pole starts 0.1 m above the post height, inside the cap that reaches 0.12 m, so no
        // gap shows.
        shapes::AddLine(m, {x, kFinishPostHeight + 0.1f}, {x, kFinishPostHeight + 1.1f}, 0.06f, kPoleGrey);
        Pennant(m, {x + 0.03f, kFinishPostHeight + 1.1f}, 0.8f, 0.45f, kChequerLight);
        Chequer(m, {x + 0.03f, kFinishPostHeight + 0.75f}, {x + 0.43f, kFinishPostHeight + 1.05f}, 4, 3);
    }
    return m;
}

Mesh TrackMarkerArt::BuildFlag(Flag flag) {
    Mesh m;
    const bool revive = flag == Flag::Revive;
    const Color cloth = revive ? Color::Bytes(46, 170, 96) : Color::Bytes(242, 140, 36);
    const Color mark = revive ? kPostWhite : Color::Bytes(255, 222, 120);
    constexpr float kClothLength = 1.3f, kClothHeight = 0.8f;

    // A small stone base, then the pole with a ball on top.
    shapes::AddEllipse(m, {0, -0.05f}, {0.32f, 0.16f}, Color::Bytes(110, 104, 96));
    shapes::AddLine(m, {0, -kSink}, {0, kFlagPoleHeight}, 0.09f, kPoleGrey);
    shapes::AddCircle(m, {0, kFlagPoleHeight + 0.06f}, 0.09f, Color::Bytes(230, 200, 80));

    const Vec2 top{0.04f, kFlagPoleHeight - 0.05f};
    Pennant(m, top, kClothLength, kClothHeight, cloth);
    // A darker fold over the lower part of the cloth, added after it so that it stays visible.
    Pennant(m, {top.x, top.y - kClothHeight * 0.62f}, kClothLength * 0.55f, kClothHeight * 0.22f, cloth.Scaled(0.82f));
    // The mark sits near the pole, where the tapering cloth is still tall: at the cross's right
    // end, 0.62 m out, it is about 0.48 m high against the cross's 0.4 m.
    const Vec2 centre{top.x + 0.42f, top.y - kClothHeight / 2};
    if (revive) {
        // A cross: the place the ride comes back to.
        shapes::AddRect(m, {centre.x - 0.2f, centre.y - 0.06f}, {centre.x + 0.2f, centre.y + 0.06f}, mark);
        shapes::AddRect(m, {centre.x - 0.06f, centre.y - 0.2f}, {centre.x + 0.06f, centre.y + 0.2f}, mark);
    } else {
        shapes::AddLine(m, {top.x + 0.1f, centre.y}, {top.x + 0.9f, centre.y + 0.02f}, 0.12f, mark);
    }
    return m;
}

}  // namespace game
