#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

// Base of the components that put triangles into the world: a mesh in the object's local space,
// painted by sort order first (low first) and then from far to near.
class Drawable : public Component {
public:
    int sortingOrder = 0;
    // Multiplies every vertex colour: fades and material swaps without touching the mesh.
    Color color = Color::White();

    // What to paint this frame; nullptr paints nothing.
    virtual const Mesh* DrawnMesh() const = 0;
    // Called on every enabled drawable of a frame that is drawn, just before its mesh is taken:
    // art that changes is rebuilt here rather than every frame, so frames that nothing draws (a
    // headless ride) build no meshes at all.
    virtual void PrepareForDraw() {}

    // The enabled drawables of the current engine, in the order they were enabled.
    static void CollectEnabled(std::vector<Drawable*>& out);

protected:
    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
