#include "game/art/TrainArt.h"

#include <cmath>
#include <vector>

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
    if (camera) {
        const engine::Vec3 eye = transform().InverseTransformPoint(camera->transform().position());
        pick_ = (eye.z > 0 ? 1 : 0) | (eye.x > 0 ? 2 : 0);
    }
    cut_ = std::isfinite(hiddenBeyondZ);
    if (cut_) Cut(meshes_[pick_]);
}

// Before the frame is drawn, so the wheels' own drawables already know whether they show.
void TrainArt::LateUpdate() {
    if (!std::isfinite(hiddenBeyondZ)) return;
    for (const auto& wheel : wheels) {
        if (wheel) wheel->SetEnabled(wheel->transform().position().z <= hiddenBeyondZ);
    }
}

// Keeps the part of every triangle on the near side of the plane z = hiddenBeyondZ: a triangle
// across it becomes the polygon of its near part, as a fan.
void TrainArt::Cut(const engine::Mesh& whole) {
    clipped_.Clear();
    const engine::Transform& at = transform();
    std::vector<float> depth(whole.vertices.size());
    for (std::size_t i = 0; i < whole.vertices.size(); ++i)
        depth[i] = hiddenBeyondZ - at.TransformPoint(whole.vertices[i].position).z;  // >= 0: drawn
    engine::MeshVertex polygon[4];
    for (std::size_t t = 0; t + 2 < whole.indices.size(); t += 3) {
        int n = 0;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = whole.indices[t + k], b = whole.indices[t + (k + 1) % 3];
            if (depth[a] >= 0) polygon[n++] = whole.vertices[a];
            if ((depth[a] >= 0) != (depth[b] >= 0)) {
                const float s = depth[a] / (depth[a] - depth[b]);
                const engine::MeshVertex& va = whole.vertices[a];
                const engine::MeshVertex& vb = whole.vertices[b];
                polygon[n++] = {va.position + (vb.position - va.position) * s,
                                engine::Color::Lerp(va.color, vb.color, s)};
            }
        }
        if (n < 3) continue;
        const std::uint32_t first = clipped_.AddVertex(polygon[0].position, polygon[0].color);
        for (int k = 1; k < n; ++k) clipped_.AddVertex(polygon[k].position, polygon[k].color);
        for (int k = 1; k + 1 < n; ++k)
            clipped_.AddTriangle(first, first + static_cast<std::uint32_t>(k),
                                 first + static_cast<std::uint32_t>(k + 1));
    }
}

}  // namespace game
