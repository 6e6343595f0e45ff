#include "game/art/TrainArt.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/art/HazardArt.h"

namespace game {

// Index: bit 0 the camera on the local +z side, bit 1 the camera ahead of the front.
void TrainArt::Build() {
    for (int i = 0; i < 4; ++i) meshes_[i] = HazardArt::BuildTrain(cars, width, (i & 1) ? 1.0f : -1.0f, (i & 2) != 0);
    built_ = true;
}

void TrainArt::PrepareForDraw() {
    if (!built_) Build();
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vec3 eye = transform().InverseTransformPoint(camera->transform().position());
    pick_ = (eye.z > 0 ? 1 : 0) | (eye.x > 0 ? 2 : 0);
}

}  // namespace game
