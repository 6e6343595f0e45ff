#pragma once

#include <functional>
#include <memory>

#include "engine/render/Drawable.h"

namespace engine {

// Paints a mesh that may be shared between objects (every tree of a kind uses one).
class MeshRenderer : public Drawable {
public:
    using MeshMaker = std::function<std::shared_ptr<const Mesh>()>;

    std::shared_ptr<const Mesh> mesh;
    // While `mesh` is empty, makes it the first time it is drawn: art that nothing draws (a
    // headless ride) is never built.
    MeshMaker makeMesh;

    const Mesh* DrawnMesh() const override { return mesh.get(); }
    void PrepareForDraw() override;
    // Forgets the mesh; `build` makes the next one the first time it is drawn.
    void MakeWhenDrawn(std::function<Mesh()> build);
};

// A maker whose mesh is built once, by the first of the renderers sharing it that is drawn.
MeshRenderer::MeshMaker SharedMeshMaker(std::function<Mesh()> build);

}  // namespace engine
