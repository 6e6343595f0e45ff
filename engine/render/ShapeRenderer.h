#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

// One flat shape of one colour in the object's xy plane, centred on the object: a quick way to
// show a body, a marker or a placeholder without building a mesh.
class ShapeRenderer : public Drawable {
public:
    void SetRectangle(Vec2 size);
    void SetCircle(float radius);
    // Any simple outline, concave allowed.
    void SetPolygon(std::vector<Vec2> outline);

    const Mesh* DrawnMesh() const override { return &mesh_; }

private:
    Mesh mesh_;
};

}  // namespace engine
