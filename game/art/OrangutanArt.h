#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Drawable.h"
#include "engine/render/Mesh.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

// The orangutan, standing on this object's origin and facing +x: shaggy orange fur, long arms,
// a pale face with dark eyes. Its pose follows the animator each frame: a loping run, a heaving
// stand-by, the overhead strike and the final stand. Without an animator it runs.
class OrangutanArt : public engine::Drawable {
public:
    static constexpr float kHeight = 2.3f;  // m to the top of the head
    static constexpr float kStridesPerSecond = 2.2f;

    engine::Handle<engine::Animator> animator;

    const engine::Mesh* DrawnMesh() const override { return &mesh_; }
    void Rebuild();
    void PrepareForDraw() override { Rebuild(); }

private:
    engine::Mesh mesh_;
    float runPhase_ = 0;
};

}  // namespace game
