/*
 * Finds the grounds and decorations in the scene and hangs a child object with a mesh renderer on
 * those that lack one. The child's name doubles as the mark that an object is done, which is what
 * makes repeated passes possible. While walking the grounds it also measures their extent and mean
 * height, which then place the sky. A separate function sets up the camera and creates the object
 * that runs this.
 */
#include "game/art/LevelArt.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/DecorationArt.h"
#include "game/art/GroundArt.h"
#include "game/art/PlayerRiderArt.h"
#include "game/art/SkyArt.h"
#include "game/state/Decoration.h"
#include "game/state/LevelGround.h"

namespace game {
namespace {

// AddArt creates the child under this name and HasArt looks for it, so both must use the same one.
constexpr const char* kArtChild = "Art";

// The ride camera's lens: wide enough to see the ground ahead at the follow distance.
constexpr float kFieldOfView = 60;  // degrees, vertical
constexpr float kNearClip = 0.3f;   // metres
constexpr float kFarClip = 1000;    // metres

engine::MeshRenderer& AddArt(engine::GameObject& owner, engine::MeshRenderer::MeshMaker mesh, int order) {
    engine::GameObject& art = engine::GameObject::Create(kArtChild, &owner.transform());
    auto& renderer = art.AddComponent<engine::MeshRenderer>();
    renderer.makeMesh = std::move(mesh);
    renderer.sortingOrder = order;
    return renderer;
}

bool HasArt(const engine::GameObject& object) { return object.transform().Find(kArtChild) != nullptr; }

}  // namespace

void LevelArt::Refresh() {
    auto grounds = engine::FindObjectsOfType<LevelGround>();
    // Without ground there is no terrain to choose a style by, so decorations also stay bare until
    // a later call.
    if (grounds.empty()) return;
    TerrainType terrain = grounds.front()->terrain;

    float xMin = std::numeric_limits<float>::infinity(), xMax = -xMin;
    double heightSum = 0;
    size_t heightCount = 0;
    bool added = false;
    for (LevelGround* ground : grounds) {
        for (const GroundChain& chain : ground->chains) {
            for (engine::Vec2 p : chain.points) {
                // Measured before the HasArt check, so grounds dressed earlier still count and the
                // sky spans the whole level.
                engine::Vec3 world = ground->transform().TransformPoint(engine::Vec3(p));
                xMin = std::min(xMin, world.x);
                xMax = std::max(xMax, world.x);
                heightSum += world.y;
                ++heightCount;
            }
        }
        if (HasArt(ground->gameObject())) continue;
        // No maker is passed because GroundArt sets one itself. It looks for the renderer on its
        // own object, so it must sit on the art child, and Attach must come after both exist.
        AddArt(ground->gameObject(), nullptr, kGroundOrder).gameObject().AddComponent<GroundArt>().Attach(*ground);
        added = true;
    }

    // One mesh per shape, shared by every copy of it.
    std::map<std::string, engine::MeshRenderer::MeshMaker> meshes;
    for (Decoration* decoration : engine::FindObjectsOfType<Decoration>()) {
        if (HasArt(decoration->gameObject())) continue;
        auto& mesh = meshes[decoration->settings.shape];
        if (!mesh) {
            // The lambda holds its own copies of shape and terrain, as it may run after this
            // function has returned.
            mesh = engine::SharedMeshMaker(
                [shape = decoration->settings.shape, terrain] { return DecorationArt::Build(shape, terrain); });
        }
        // Exactly z 0 counts as behind the ground.
        bool inFront = decoration->transform().position().z < 0;
        auto& art = AddArt(decoration->gameObject(), mesh, inFront ? kBeforeGroundOrder : kBehindGroundOrder);
        float s = decoration->settings.scale;
        art.transform().SetLocalScale({s, s, s});
    }

    // New decorations alone don't rebuild the sky; only new ground can change its extent.
    if (!added || heightCount == 0) return;
    auto* sky = gameObject().GetComponentInChildren<SkyArt>();
    if (!sky) sky = &engine::GameObject::Create("Sky", &transform()).AddComponent<SkyArt>();
    sky->xMin = xMin;
    sky->xMax = xMax;
    // The mean is over points, so finely divided stretches weigh more.
    sky->groundY = static_cast<float>(heightSum / static_cast<double>(heightCount));
    sky->terrain = terrain;
    sky->Build();
}

void AttachRideArt(engine::GameObject& camera, bool dressPlayer) {
    auto* lens = camera.GetComponent<engine::Camera>();
    if (!lens) lens = &camera.AddComponent<engine::Camera>();
    lens->fieldOfView = kFieldOfView;
    lens->nearClip = kNearClip;
    lens->farClip = kFarClip;
    lens->clear = engine::CameraClear::Sky;
    engine::GameObject::Create("LevelArt").AddComponent<LevelArt>();
    if (dressPlayer && !camera.GetComponent<PlayerRiderArt>()) camera.AddComponent<PlayerRiderArt>();
}

}  // namespace game
