#include "game/art/GroundArt.h"

#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/TerrainArt.h"

namespace game {

void GroundArt::Attach(LevelGround& ground) {
    ground_ = &ground;
    whole_ = TerrainArt::Extent(ground);
    Build(CameraX());
}

void GroundArt::LateUpdate() {
    if (!ground_) return;
    const float x = CameraX();
    if (ArtWindowMoved(built_, whole_, x)) Build(x);
}

void GroundArt::Build(float cameraX) {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer || !ground_) return;
    built_ = ArtWindowAround(whole_, cameraX);
    // A level that fits is built whole, as if there were no window at all.
    const XRange window = built_ == whole_ ? XRange{} : built_;
    // Made when next drawn: a headless ride never builds it.
    renderer->MakeWhenDrawn(
        [ground = ground_, window] { return ground ? TerrainArt::Build(*ground, {}, window) : engine::Mesh{}; });
}

float GroundArt::CameraX() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || !ground_) return std::numeric_limits<float>::quiet_NaN();
    return ground_->transform().InverseTransformPoint(camera->transform().position()).x;
}

}  // namespace game
