#pragma once

#include <memory>

#include "engine/render/Drawable.h"

namespace engine {

// Paints a mesh that may be shared between objects (every tree of a kind uses one).
class MeshRenderer : public Drawable {
public:
    std::shared_ptr<const Mesh> mesh;

    const Mesh* DrawnMesh() const override { return mesh.get(); }
};

}  // namespace engine
