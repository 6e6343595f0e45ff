/*
 * Keeps four backdrop layers (clouds, a far range, hills and near hills) as child objects at
 * increasing depths. Build reads the scene's sky material and the terrain's palette, discards the
 * old children and adds new ones whose meshes are made only when first drawn. Start runs it unless
 * someone already has, and LateUpdate runs it again when the scene's sky name changes or the
 * camera leaves the stretch the layers were built for. ViewReach tells how far each layer must
 * extend past that stretch, since deeper layers show more of their width.
 */
#include "game/art/SkyArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BackdropArt.h"
#include "game/art/Palette.h"

using engine::Color;
using engine::Mesh;

namespace game {
namespace {

namespace bd = backdrop;

Color FromMaterial(const float (&c)[4]) { return {c[0], c[1], c[2], c[3]}; }

// Used until the scene names a sky. Not constexpr: a constexpr std::string builds with GCC only.
const engine::SkyMaterial kFallbackSky{
    "", {0.36f, 0.62f, 0.93f, 1}, {0.80f, 0.91f, 1.00f, 1}, {0.42f, 0.60f, 0.52f, 1}};

// Enough outline points for the smallest wave of a layer to keep its shape.
constexpr float kPointsPerWave = 60;

// The layer's mesh is made the first time it is drawn.
engine::MeshRenderer& AddLayer(engine::Transform& parent, const char* name, float z, int order,
                               std::function<Mesh()> mesh) {
    // The position is relative to the parent, while the meshes use world x and ViewReach counts
    // depth from the ride plane. They agree only while the parent sits unrotated and unscaled at
    // the origin.
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.transform().SetLocalPosition({0, 0, z});
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    // The function may run long after Build has returned, so it must own what it uses and hold no
    // references to Build's locals.
    renderer.MakeWhenDrawn(std::move(mesh));
    renderer.sortingOrder = order;
    return renderer;
}

}  // namespace

float SkyArt::ViewReach(float z) {
    constexpr float kDegToRad = 0.017453292f;
    const float halfWidth = std::atan(kLensHalfHeightTan * kWidestAspect);
    // The lens covers about 54.2 degrees to each side, and the turn brings the outer edge to 85.2.
    // At z = 32 that gives roughly 557 m, against 86 m for the fly-over. The sum must stay below
    // 90 degrees: with a turn of 36 the tangent would become negative and the reach useless.
    const float turned = (z - kFollowFarthestZ) * std::tan(halfWidth + kMostTurn * kDegToRad);
    const float flyOver = (z - kFlyOverZ) * kLensHalfHeightTan * kWidestAspect;
    return std::max(turned, flyOver);
}

void SkyArt::Start() {
    // Build can be called from outside before Start, and a second run would only replace the same
    // layers.
    if (!built_) Build();
}

void SkyArt::LateUpdate() {
    const engine::Scene* scene = engine::Engine::Current().activeScene();
    // Without an active scene the name test is skipped and the present sky stays. The window test
    // waits for built_, because window_ means nothing before the first Build.
    if ((scene && scene->skybox() != skyName_) || (built_ && ArtWindowMoved(window_, {xMin, xMax}, CameraX()))) Build();
}

float SkyArt::CameraX() const {
    const engine::Camera* camera = engine::Camera::Main();
    // NaN stands for "no camera", since any ordinary number, 0 included, would be a real position.
    return camera ? camera->transform().position().x : std::numeric_limits<float>::quiet_NaN();
}

void SkyArt::Build() {
    engine::Scene* scene = engine::Engine::Current().activeScene();
    // The name is stored even if no material is found for it. LateUpdate compares names, so an
    // unknown sky settles on the fallback instead of being rebuilt every frame.
    skyName_ = scene ? scene->skybox() : "";
    const engine::SkyMaterial* found = engine::Resources::FindSky(skyName_);
    const engine::SkyMaterial& sky = found ? *found : kFallbackSky;
    const Color far = FromMaterial(sky.farLayer);
    const Color horizon = FromMaterial(sky.bottom);
    const TerrainPalette& land = TerrainPaletteFor(terrain);

    // This clears every child, not just the layers, so nothing else should be parented to this
    // object.
    for (engine::Transform* child : transform().children()) {
        // Hidden at once, gone at the end of the frame.
        child->gameObject().SetActive(false);
        engine::GameObject::Destroy(&child->gameObject());
    }
    engine::Transform& root = transform();
    // A world wider than the art window gets its layers around the camera. The outlines are
    // functions of x, so a layer built again further on meets the old one where they overlap.
    window_ = ArtWindowAround({xMin, xMax}, CameraX());
    // Copies the window into the lambda. Naming window_ directly would capture `this` and read
    // whatever the member holds when the mesh is finally made.
    auto from = [window = window_](float z) { return window.from - ViewReach(z); };
    auto to = [window = window_](float z) { return window.to + ViewReach(z); };
    // A local copy for the same reason: the [=] lambdas below keep this value, and a later change
    // of groundY takes effect only with the next Build.
    const float g = groundY;
    const Color cloud = Color::Lerp(Color::White(), horizon, 0.1f);
    const Color cloudBelly = Color::Lerp(Color::White(), horizon, 0.45f);

    // In each terrain the sorting orders run from -104 for the clouds to -101 for the near hills,
    // so farther layers are painted first.
    if (terrain == TerrainType::Sand) {
        // A warm haze over mesas far off, dunes nearer, few clouds.
        AddLayer(root, "Clouds", kCloudsZ, kSortingOrder - 4,
                 [=] { return bd::Clouds(from(kCloudsZ), to(kCloudsZ), g + 45, 150, cloud, cloudBelly); });
        AddLayer(root, "FarRange", kRangeZ, kSortingOrder - 3, [=] {
            const bd::Skyline mesas = bd::Mesas(g + 2, 40, 170, 0.7f);
            // The step between outline points is the wavelength over kPointsPerWave, here 170 / 60
            // or about 2.8 m. The wavelength given to the skyline and the one in the step must
            // change together.
            Mesh range = bd::Silhouette(from(kRangeZ), to(kRangeZ), 170 / kPointsPerWave, mesas, 30,
                                        Color::Lerp(far, horizon, 0.4f), horizon);
            // The bands get the same range, step and skyline as the silhouette, so that they
            // follow its outline.
            bd::AddStrata(range, from(kRangeZ), to(kRangeZ), 170 / kPointsPerWave, mesas, g + 18, 9,
                          Color::Lerp(far, horizon, 0.5f).Scaled(0.9f));
            return range;
        });
        AddLayer(root, "Hills", kHillsZ, kSortingOrder - 2, [=] {
            return bd::Silhouette(from(kHillsZ), to(kHillsZ), 95 / kPointsPerWave, bd::Dunes(g - 3, 16, 95, 2.3f), 17,
                                  Color::Lerp(far, land.edgeShade, 0.55f), horizon);
        });
        AddLayer(root, "NearHills", kNearHillsZ, kSortingOrder - 1, [=] {
            return bd::Silhouette(from(kNearHillsZ), to(kNearHillsZ), 45 / kPointsPerWave,
                                  bd::Dunes(g - 6, 9, 45, 5.1f), 10, Color::Lerp(land.edge, land.edgeShade, 0.6f),
                                  horizon);
        });
    } else if (terrain == TerrainType::Snow) {
        // White peaks far off and nearer, a snowy ridge with pines in front of them.
        AddLayer(root, "Clouds", kCloudsZ, kSortingOrder - 4,
                 [=] { return bd::Clouds(from(kCloudsZ), to(kCloudsZ), g + 50, 80, cloud, cloudBelly); });
        AddLayer(root, "FarRange", kRangeZ, kSortingOrder - 3, [=] {
            const Color snow = Color::Lerp(Color::White(), horizon, 0.3f);
            const bd::Skyline high = bd::Peaks(g + 4, 60, 120, 0.9f);
            Mesh range = bd::Silhouette(from(kRangeZ), to(kRangeZ), 120 / kPointsPerWave, high, 36,
                                        Color::Lerp(far, horizon, 0.45f), horizon);
            // The caps need the silhouette's own range, step and skyline, or the snow would drift
            // off the peaks.
            bd::AddSnowCaps(range, from(kRangeZ), to(kRangeZ), 120 / kPointsPerWave, high, g + 28, 22, snow);
            return range;
        });
        AddLayer(root, "Hills", kHillsZ, kSortingOrder - 2, [=] {
            const bd::Skyline peaks = bd::Peaks(g - 2, 28, 70, 3.3f);
            Mesh hills = bd::Silhouette(from(kHillsZ), to(kHillsZ), 70 / kPointsPerWave, peaks, 20, far, horizon);
            bd::AddSnowCaps(hills, from(kHillsZ), to(kHillsZ), 70 / kPointsPerWave, peaks, g + 8, 12,
                            Color::Lerp(Color::White(), horizon, 0.15f));
            return hills;
        });
        AddLayer(root, "NearHills", kNearHillsZ, kSortingOrder - 1, [=] {
            const bd::Skyline ridge = bd::Hills(g - 5, 7, 60, 2.2f);
            Mesh near = bd::Silhouette(from(kNearHillsZ), to(kNearHillsZ), 60 / kPointsPerWave, ridge, 9,
                                       Color::Lerp(land.edge, horizon, 0.25f), horizon);
            // The pines are given the ridge's skyline, so they stand on the same outline the
            // silhouette draws.
            bd::AddPines(near, from(kNearHillsZ), to(kNearHillsZ), ridge, 7, 5.5f,
                         Color::Lerp(Color::Bytes(38, 74, 66), horizon, 0.3f), land.edge);
            return near;
        });
    } else {
        // Green hills: the further range sinks halfway into the horizon colour.
        AddLayer(root, "Clouds", kCloudsZ, kSortingOrder - 4,
                 [=] { return bd::Clouds(from(kCloudsZ), to(kCloudsZ), g + 38, 70, cloud, cloudBelly); });
        AddLayer(root, "FarRange", kRangeZ, kSortingOrder - 3, [=] {
            return bd::Silhouette(from(kRangeZ), to(kRangeZ), 260 / kPointsPerWave, bd::Hills(g + 8, 30, 260, 1.3f), 33,
                                  Color::Lerp(far, horizon, 0.55f), horizon);
        });
        AddLayer(root, "Hills", kHillsZ, kSortingOrder - 2, [=] {
            return bd::Silhouette(from(kHillsZ), to(kHillsZ), 120 / kPointsPerWave, bd::Hills(g - 2, 15, 120, 4.1f),
                                  16.5f, far, horizon);
        });
        // Darker than the hills behind it, which keeps the nearest ridge distinct: `far` at 84
        // percent, mixed with 30 percent of the land's shaded edge colour.
        const Color near = Color::Lerp(far.Scaled(0.84f), land.edgeShade.Scaled(0.8f), 0.3f);
        AddLayer(root, "NearHills", kNearHillsZ, kSortingOrder - 1, [=] {
            return bd::Silhouette(from(kNearHillsZ), to(kNearHillsZ), 55 / kPointsPerWave,
                                  bd::Hills(g - 5, 8, 55, 2.2f), 8.8f, near, horizon);
        });
    }
    built_ = true;
}

}  // namespace game
