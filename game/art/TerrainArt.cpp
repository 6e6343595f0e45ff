#include "game/art/TerrainArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/render/Shapes.h"

using engine::Color;
using engine::Mesh;
using engine::Vec2;

namespace game {
namespace {

constexpr float kHighlight = 0.07f;    // metres of light line on top of the strip
constexpr float kRim = 0.1f;           // metres of shaded rim at the strip's foot
constexpr float kShadow = 0.16f;       // metres of dark earth right under the strip
constexpr float kTuftSpacing = 0.42f;  // metres between hanging tufts
constexpr float kTuftWidth = 0.34f;
constexpr float kStoneSpacing = 1.3f;  // metres between pebble spots
// The rock behind a roof's hollow.
constexpr float kRoofBackStep = 0.5f;     // metres between its columns
constexpr float kRoofBackDepth = 1.5f;    // metres behind the ride plane
constexpr float kRoofBackOverlap = 0.4f;  // metres it reaches into the roof
constexpr float kRoofBackFoot = 2.5f;     // and under the ground, seen from above past the ground's rim
constexpr float kRoofBackFade = 4;        // metres from a mouth to the darkest inside
constexpr float kRoofBackMouth = 0.55f;   // brightness at the mouths, of the deepest earth colour
constexpr float kRoofBackDeep = 0.25f;    // and inside

float SurfaceY(const std::vector<Vec2>& p, float x) {
    auto it = std::lower_bound(p.begin(), p.end(), x, [](Vec2 a, float v) { return a.x < v; });
    if (it == p.begin()) return p.front().y;
    if (it == p.end()) return p.back().y;
    Vec2 b = *it, a = *(it - 1);
    float t = (x - a.x) / (b.x - a.x);
    return a.y + (b.y - a.y) * t;
}

// A layer between two depths below the surface, shaded from its top colour to its bottom colour.
// A bottom depth of infinity means the flat floor of the fill.
void AddLayer(Mesh& mesh, const std::vector<Vec2>& p, float floorY, float top, float bottom, Color topColor,
              Color bottomColor) {
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (Vec2 q : p) {
        float yTop = std::max(q.y - top, floorY);
        float yBottom = std::isinf(bottom) ? floorY : std::max(q.y - bottom, floorY);
        mesh.AddVertex({q.x, yTop, 0}, topColor);
        mesh.AddVertex({q.x, yBottom, 0}, bottomColor);
    }
    for (std::uint32_t i = 0; i + 1 < p.size(); ++i) {
        std::uint32_t t0 = base + 2 * i, b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
        mesh.AddTriangle(t0, t1, b1);
        mesh.AddTriangle(t0, b1, b0);
    }
}

// A thin seam of darker soil that wanders a little around a depth below the surface.
void AddSeam(Mesh& mesh, const std::vector<Vec2>& p, float floorY, float depth, float thickness, float seed,
             Color color) {
    auto wander = [&](float x) {
        return 0.35f * std::sin(x * 0.21f + seed) + 0.2f * std::sin(x * 0.53f + seed * 2.1f);
    };
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (Vec2 q : p) {
        float top = q.y - depth + wander(q.x);
        mesh.AddVertex({q.x, std::max(top, floorY), 0}, color);
        mesh.AddVertex({q.x, std::max(top - thickness, floorY), 0}, color);
    }
    for (std::uint32_t i = 0; i + 1 < p.size(); ++i) {
        std::uint32_t t0 = base + 2 * i;
        mesh.AddTriangle(t0, t0 + 2, t0 + 3);
        mesh.AddTriangle(t0, t0 + 3, t0 + 1);
    }
}

// The indices k of things spaced `spacing` apart from x0 (k at x0 + k * spacing, k < count) that
// may show within the window, one more at either end.
std::pair<std::uint32_t, std::uint32_t> IndicesWithin(XRange window, float x0, float spacing, std::uint32_t count) {
    auto at = [&](float x, double round) {
        const double k = std::floor((static_cast<double>(x) - x0) / spacing) + round;
        return static_cast<std::uint32_t>(std::clamp(k, 0.0, static_cast<double>(count)));
    };
    return {at(window.from, -1), at(window.to, 2)};
}

void AddStones(Mesh& mesh, const std::vector<Vec2>& p, float floorY, const TerrainPalette& palette, float edge,
               XRange window) {
    float x0 = p.front().x, x1 = p.back().x;
    auto count = static_cast<std::uint32_t>((x1 - x0) / kStoneSpacing);
    const auto [first, last] = IndicesWithin(window, x0, kStoneSpacing, count);
    for (std::uint32_t i = first; i < last; ++i) {
        if (Scatter(i, 11) < 0.45f) continue;
        float x = x0 + (static_cast<float>(i) + Scatter(i, 12)) * kStoneSpacing;
        float depth = edge + 0.5f + Scatter(i, 13) * Scatter(i, 17) * 7.0f;
        float y = SurfaceY(p, x) - depth;
        float rx = 0.08f + 0.3f * Scatter(i, 14) * Scatter(i, 18);
        float ry = rx * (0.5f + 0.25f * Scatter(i, 16));
        if (y - ry < floorY) continue;
        Color c = palette.stone.Scaled(0.92f + 0.14f * Scatter(i, 15));
        engine::shapes::AddEllipse(mesh, {x, y}, {rx, ry}, c, 0, 12);
        // Larger stones catch a little light on top.
        if (rx > 0.16f)
            engine::shapes::AddEllipse(mesh, {x - rx * 0.2f, y + ry * 0.35f}, {rx * 0.55f, ry * 0.35f}, c.Scaled(1.12f),
                                       0, 10);
    }
}

void AddTufts(Mesh& mesh, const std::vector<Vec2>& p, const TerrainPalette& palette, float edge, XRange window) {
    float x0 = p.front().x, x1 = p.back().x;
    auto count = static_cast<std::uint32_t>((x1 - x0) / kTuftSpacing);
    const auto [first, last] = IndicesWithin(window, x0, kTuftSpacing, count);
    for (std::uint32_t i = first; i < last; ++i) {
        float c = x0 + (static_cast<float>(i) + 0.5f) * kTuftSpacing;
        float a = c - kTuftWidth * 0.5f, b = c + kTuftWidth * 0.5f;
        if (a < x0 || b > x1) continue;
        float tip = c + (Scatter(i, 21) - 0.5f) * 0.12f;
        float hang = 0.08f + 0.12f * Scatter(i, 22);
        // The base overlaps the rim a little so no seam shows between them.
        engine::shapes::AddTriangle(mesh, {a, SurfaceY(p, a) - edge + 0.03f}, {b, SurfaceY(p, b) - edge + 0.03f},
                                    {tip, SurfaceY(p, tip) - edge - hang}, palette.edgeShade);
    }
}

void AddSurface(Mesh& mesh, const std::vector<Vec2>& whole, float depth, const TerrainPalette& palette, float edge,
                XRange window) {
    float lowest = std::numeric_limits<float>::infinity();
    for (Vec2 q : whole) lowest = std::min(lowest, q.y);
    const float floorY = lowest - depth;
    // The points within the window and one beyond it on either side: the layers follow them.
    auto firstIn = std::lower_bound(whole.begin(), whole.end(), window.from, [](Vec2 a, float x) { return a.x < x; });
    auto pastIn = std::upper_bound(whole.begin(), whole.end(), window.to, [](float x, Vec2 a) { return x < a.x; });
    if (firstIn != whole.begin()) --firstIn;
    if (pastIn != whole.end()) ++pastIn;
    if (pastIn - firstIn < 2) return;
    const std::vector<Vec2> p(firstIn, pastIn);
    const float inf = std::numeric_limits<float>::infinity();
    auto body = [&](float t) { return Color::Lerp(palette.bodyTop, palette.bodyBottom, t); };

    AddLayer(mesh, p, floorY, edge, edge + kShadow, palette.bodyTop.Scaled(0.78f), palette.bodyTop.Scaled(0.78f));
    AddLayer(mesh, p, floorY, edge + kShadow, edge + 1.4f, body(0), body(0.15f));
    AddLayer(mesh, p, floorY, edge + 1.4f, edge + 4.0f, body(0.15f), body(0.45f));
    AddLayer(mesh, p, floorY, edge + 4.0f, edge + 9.0f, body(0.45f), body(0.75f));
    AddLayer(mesh, p, floorY, edge + 9.0f, inf, body(0.75f), body(1));
    AddSeam(mesh, p, floorY, edge + 2.4f, 0.3f, 0.7f, body(0.3f).Scaled(0.93f));
    AddSeam(mesh, p, floorY, edge + 5.8f, 0.45f, 2.9f, body(0.58f).Scaled(0.93f));
    AddStones(mesh, whole, floorY, palette, edge, window);
    AddTufts(mesh, whole, palette, edge, window);
    AddLayer(mesh, p, floorY, edge - kRim, edge, palette.edgeShade, palette.edgeShade);
    AddLayer(mesh, p, floorY, kHighlight, edge - kRim, palette.edge, palette.edge);
    AddLayer(mesh, p, floorY, 0, kHighlight, palette.highlight, palette.highlight);
}

void AddOutline(Mesh& mesh, const std::vector<Vec2>& outline, const TerrainPalette& palette, float edge) {
    float top = -std::numeric_limits<float>::infinity(), bottom = std::numeric_limits<float>::infinity();
    for (Vec2 q : outline) {
        top = std::max(top, q.y);
        bottom = std::min(bottom, q.y);
    }
    std::vector<std::uint32_t> tri = engine::shapes::Triangulate(outline);
    if (tri.empty()) return;
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    float height = std::max(top - bottom, 1e-3f);
    for (Vec2 q : outline) {
        float t = std::min((top - q.y) / std::max(height, 6.0f), 1.0f);
        mesh.AddVertex({q, 0}, Color::Lerp(palette.bodyTop, palette.bodyBottom, t * 0.8f));
    }
    for (size_t k = 0; k < tri.size(); k += 3) mesh.AddTriangle(base + tri[k], base + tri[k + 1], base + tri[k + 2]);

    // The strip lies on the faces that look up; its depth shrinks on thin outlines so it stays inside.
    float orientation = engine::shapes::SignedArea2(outline) > 0 ? 1.0f : -1.0f;
    float strip = std::min(edge, height * 0.4f);
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % n];
        Vec2 d = (b - a).Normalized();
        Vec2 outward = Vec2{d.y, -d.x} * orientation;
        if (outward.y < 0.5f) continue;
        Vec2 down{0, strip};
        const Vec2 band[] = {a, b, b - down, a - down};
        engine::shapes::AddConvex(mesh, band, palette.edge);
        const Vec2 rim[] = {a - down * 0.75f, b - down * 0.75f, b - down, a - down};
        engine::shapes::AddConvex(mesh, rim, palette.edgeShade);
        const Vec2 light[] = {a, b, b - Vec2{0, kHighlight}, a - Vec2{0, kHighlight}};
        engine::shapes::AddConvex(mesh, light, palette.highlight);
    }
}

// The underside of an outline at x: its lowest edge there above `ground`, or NaN.
float UndersideAt(const std::vector<Vec2>& outline, float x, float ground) {
    float best = NAN;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        if (y > ground && (std::isnan(best) || y < best)) best = y;
    }
    return best;
}

// Behind the hollow under a roof, the rock goes on: a dark wall set back from the ride plane,
// darkest deep inside, from a little under the ground up into the roof.
void AddRoofBack(Mesh& mesh, const std::vector<Vec2>& outline, const std::vector<Vec2>& surface,
                 const TerrainPalette& palette) {
    float x0 = std::numeric_limits<float>::infinity(), x1 = -x0;
    for (Vec2 q : outline) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
    }
    const Color mouth = palette.bodyBottom.Scaled(kRoofBackMouth);
    const Color deep = palette.bodyBottom.Scaled(kRoofBackDeep);
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    std::uint32_t columns = 0;
    for (float x = x0; x <= x1 + 1e-3f; x += kRoofBackStep) {
        const float ground = SurfaceY(surface, x);
        float top = UndersideAt(outline, x, ground);
        if (std::isnan(top)) top = ground;
        const float inside = std::min({x - x0, x1 - x, kRoofBackFade}) / kRoofBackFade;
        const Color c = Color::Lerp(mouth, deep, inside);
        mesh.AddVertex({x, top + kRoofBackOverlap, kRoofBackDepth}, c);
        mesh.AddVertex({x, ground - kRoofBackFoot, kRoofBackDepth}, c);
        ++columns;
    }
    for (std::uint32_t i = 0; i + 1 < columns; ++i) {
        const std::uint32_t t0 = base + 2 * i;
        mesh.AddTriangle(t0, t0 + 2, t0 + 3);
        mesh.AddTriangle(t0, t0 + 3, t0 + 1);
    }
}

// The outermost surfaces, which carry the run-out at their outer ends; -1 where there is none.
std::pair<int, int> OutermostSurfaces(const LevelGround& ground) {
    int leftmost = -1, rightmost = -1;
    for (size_t i = 0; i < ground.chains.size(); ++i) {
        const GroundChain& c = ground.chains[i];
        if (c.loop || c.points.size() < 2) continue;
        if (leftmost < 0 || c.points.front().x < ground.chains[static_cast<size_t>(leftmost)].points.front().x)
            leftmost = static_cast<int>(i);
        if (rightmost < 0 || c.points.back().x > ground.chains[static_cast<size_t>(rightmost)].points.back().x)
            rightmost = static_cast<int>(i);
    }
    return {leftmost, rightmost};
}

}  // namespace

XRange TerrainArt::Extent(const LevelGround& ground, const TerrainArtSettings& settings) {
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    for (const GroundChain& chain : ground.chains) {
        for (Vec2 q : chain.points) {
            lo = std::min(lo, q.x);
            hi = std::max(hi, q.x);
        }
    }
    if (lo > hi) return {0, 0};
    const float runOut = std::max(settings.runOut, 0.0f);
    return {lo - runOut, hi + runOut};
}

Mesh TerrainArt::Build(const LevelGround& ground, const TerrainArtSettings& settings, XRange window) {
    const TerrainPalette& palette = TerrainPaletteFor(ground.terrain);
    Mesh mesh;
    const auto [leftmost, rightmost] = OutermostSurfaces(ground);

    auto inWindow = [&](const std::vector<Vec2>& outline) {
        auto [lo, hi] = std::minmax_element(outline.begin(), outline.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
        return hi->x >= window.from && lo->x <= window.to;
    };
    // Roofs (fixed outlines) first, so the ground and the outlines are drawn over their backs.
    if (leftmost >= 0) {
        for (const GroundChain& chain : ground.chains) {
            if (chain.loop && chain.group.empty() && chain.points.size() >= 3 && inWindow(chain.points))
                AddRoofBack(mesh, chain.points, ground.chains[static_cast<size_t>(leftmost)].points, palette);
        }
    }
    for (size_t i = 0; i < ground.chains.size(); ++i) {
        const GroundChain& chain = ground.chains[i];
        if (chain.loop) {
            if (chain.points.size() >= 3 && inWindow(chain.points))
                AddOutline(mesh, chain.points, palette, settings.edgeThickness);
            continue;
        }
        if (chain.points.size() < 2) continue;
        std::vector<Vec2> p = chain.points;
        if (settings.runOut > 0 && static_cast<int>(i) == leftmost)
            p.insert(p.begin(), {p.front().x - settings.runOut, p.front().y});
        if (settings.runOut > 0 && static_cast<int>(i) == rightmost)
            p.push_back({p.back().x + settings.runOut, p.back().y});
        AddSurface(mesh, p, chain.depth, palette, settings.edgeThickness, window);
    }
    return mesh;
}

}  // namespace game
