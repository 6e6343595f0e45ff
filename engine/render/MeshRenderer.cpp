/*
 * Builds meshes on first draw, either for one renderer or once for all that share a maker.
 */
#include "engine/render/MeshRenderer.h"

#include <utility>

namespace engine {

void MeshRenderer::PrepareForDraw() {
    if (mesh || !makeMesh) return;
    // The maker is taken out before it runs, so it is used once and its captures are released
    // afterwards.
    MeshMaker make = std::exchange(makeMesh, nullptr);
    mesh = make();
}

void MeshRenderer::MakeWhenDrawn(std::function<Mesh()> build) {
    mesh.reset();
    makeMesh = [build = std::move(build)] { return std::make_shared<const Mesh>(build()); };
}

MeshRenderer::MeshMaker SharedMeshMaker(std::function<Mesh()> build) {
    struct Shared {
        std::function<Mesh()> build;
        std::shared_ptr<const Mesh> mesh;
    };
    auto shared = std::make_shared<Shared>(Shared{std::move(build), nullptr});
    // Copies of this function hold the same Shared, so they return one mesh.
    return [shared] {
        if (!shared->mesh) shared->mesh = std::make_shared<const Mesh>(shared->build());
        return shared->mesh;
    };
}

}  // namespace engine
