#include "game/art/SkyArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/art/Palette.h"

using engine::Color;
using engine::Mesh;
using engine::Vec2;

namespace game {
namespace {

constexpr float kFloorDepth = 300;  // metres the layers reach below the ground, so no gap shows under them

// A rolling outline of three soft waves; `seed` keeps the layers from lining up.
float Ridge(float x, float base, float height, float wavelength, float seed) {
    float w = 2 * std::numbers::pi_v<float> / wavelength;
    float y = 0.55f + 0.28f * std::sin(x * w + seed) + 0.12f * std::sin(x * w * 2.3f + seed * 1.7f) +
              0.05f * std::sin(x * w * 5.1f + seed * 0.3f);
    return base + height * y;
}

// The outline in the layer's colour, fading into the horizon's haze towards its foot.
Mesh HillLayer(float x0, float x1, float base, float height, float wavelength, float seed, Color crest, Color haze) {
    Mesh mesh;
    const float hazeDrop = height * 1.1f;
    const float floorY = base - kFloorDepth;
    const Color foot = Color::Lerp(crest, haze, 0.35f);
    // Enough outline points for the smallest wave to stay round.
    const float step = wavelength / 60;
    int n = static_cast<int>((x1 - x0) / step) + 1;
    // Below the haze row the layer is one colour: one wide block reaching up to the highest point of
    // that row, painted first, and the haze rows over it. The crest stays above base + height / 10,
    // so the block's top stays under every crest; where it pokes above the haze row, the row's own
    // triangles cover it. Few, wide triangles: each row of the block is one span to fill.
    float blockTop = -std::numeric_limits<float>::infinity();
    for (int i = 0; i <= n; ++i) {
        blockTop =
            std::max(blockTop, Ridge(x0 + static_cast<float>(i) * step, base, height, wavelength, seed) - hazeDrop);
    }
    const float right = x0 + static_cast<float>(n) * step;
    engine::shapes::AddRect(mesh, {x0, floorY}, {right, blockTop}, foot);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= n; ++i) {
        float x = x0 + static_cast<float>(i) * step;
        float top = Ridge(x, base, height, wavelength, seed);
        // The haze row follows the crest, so every column fades alike and no seams show.
        mesh.AddVertex({x, top, 0}, crest);
        mesh.AddVertex({x, top - hazeDrop, 0}, foot);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
        std::uint32_t a = first + 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh.AddTriangle(a, c, d);
        mesh.AddTriangle(a, d, b);
    }
    return mesh;
}

Mesh CloudLayer(float x0, float x1, float groundY, Color body, Color belly) {
    Mesh mesh;
    constexpr float kSpacing = 70;  // metres between clouds
    int count = static_cast<int>((x1 - x0) / kSpacing);
    for (int i = 0; i < count; ++i) {
        auto k = static_cast<std::uint32_t>(i);
        if (Scatter(k, 31) < 0.3f) continue;
        float size = 7 + 10 * Scatter(k, 32);
        Vec2 c{x0 + (static_cast<float>(i) + Scatter(k, 33)) * kSpacing, groundY + 38 + 40 * Scatter(k, 34)};
        // A flat-bottomed puff: a shaded belly, then round tops.
        engine::shapes::AddEllipse(mesh, c + Vec2{0, size * 0.08f}, {size * 1.15f, size * 0.32f}, belly);
        engine::shapes::AddCircle(mesh, c + Vec2{-size * 0.5f, size * 0.25f}, size * 0.38f, body);
        engine::shapes::AddCircle(mesh, c + Vec2{size * 0.05f, size * 0.45f}, size * 0.52f, body);
        engine::shapes::AddCircle(mesh, c + Vec2{size * 0.6f, size * 0.22f}, size * 0.34f, body);
        engine::shapes::AddEllipse(mesh, c + Vec2{0, size * 0.18f}, {size * 1.0f, size * 0.26f}, body);
    }
    return mesh;
}

Color FromMaterial(const float (&c)[4]) { return {c[0], c[1], c[2], c[3]}; }

// Used until the scene names a sky.
constexpr engine::SkyMaterial kFallbackSky{
    "", {0.36f, 0.62f, 0.93f, 1}, {0.80f, 0.91f, 1.00f, 1}, {0.42f, 0.60f, 0.52f, 1}};

// The layer's mesh is made the first time it is drawn.
engine::MeshRenderer& AddLayer(engine::Transform& parent, const char* name, float z, int order,
                               std::function<Mesh()> mesh) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.transform().SetLocalPosition({0, 0, z});
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.MakeWhenDrawn(std::move(mesh));
    renderer.sortingOrder = order;
    return renderer;
}

}  // namespace

void SkyArt::Start() {
    if (!built_) Build();
}

void SkyArt::LateUpdate() {
    if (engine::Scene* scene = engine::Engine::Current().activeScene(); scene && scene->skybox() != skyName_) Build();
}

void SkyArt::Build() {
    engine::Scene* scene = engine::Engine::Current().activeScene();
    skyName_ = scene ? scene->skybox() : "";
    const engine::SkyMaterial* found = engine::Resources::FindSky(skyName_);
    const engine::SkyMaterial& sky = found ? *found : kFallbackSky;
    const Color far = FromMaterial(sky.farLayer);
    const Color horizon = FromMaterial(sky.bottom);
    const Color near = Color::Lerp(far.Scaled(0.84f), TerrainPaletteFor(terrain).edgeShade.Scaled(0.8f), 0.3f);

    for (engine::Transform* child : transform().children()) {
        // Hidden at once, gone at the end of the frame.
        child->gameObject().SetActive(false);
        engine::GameObject::Destroy(&child->gameObject());
    }
    // Further layers show more of the world at once, so they reach further past the level's ends.
    auto from = [left = xMin](float z) { return left - 1.8f * (z + 15); };
    auto to = [right = xMax](float z) { return right + 1.8f * (z + 15); };
    engine::Transform& root = transform();
    const float ground = groundY;
    AddLayer(root, "Clouds", kCloudsZ, kSortingOrder - 4, [=] {
        return CloudLayer(from(kCloudsZ), to(kCloudsZ), ground, Color::Lerp(Color::White(), horizon, 0.1f),
                          Color::Lerp(Color::White(), horizon, 0.45f));
    });
    // Haze: the further range sinks halfway into the horizon colour.
    AddLayer(root, "FarRange", kRangeZ, kSortingOrder - 3, [=] {
        return HillLayer(from(kRangeZ), to(kRangeZ), ground + 8, 30, 260, 1.3f, Color::Lerp(far, horizon, 0.55f),
                         horizon);
    });
    AddLayer(root, "Hills", kHillsZ, kSortingOrder - 2,
             [=] { return HillLayer(from(kHillsZ), to(kHillsZ), ground - 2, 15, 120, 4.1f, far, horizon); });
    AddLayer(root, "NearHills", kNearHillsZ, kSortingOrder - 1,
             [=] { return HillLayer(from(kNearHillsZ), to(kNearHillsZ), ground - 5, 8, 55, 2.2f, near, horizon); });
    built_ = true;
}

}  // namespace game
