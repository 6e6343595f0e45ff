#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Drawable.h"
#include "engine/render/Mesh.h"

namespace game {

// The hand rope of a plank bridge: from the top of one post, sagging along above the planks as they
// sway, to the top of the other, with a hanger down to every other plank. Rebuilt for each frame drawn, in the
// bridge's own space.
class BridgeRopeArt : public engine::Drawable {
public:
    static constexpr float kRopeHeight = 0.9f;  // m above a plank's centre
    static constexpr float kPostHeight = 1.3f;  // m, the posts' tops
    static constexpr float kRopeWidth = 0.05f;  // m

    std::vector<engine::Handle<engine::GameObject>> planks;  // in order along the bridge
    engine::Handle<engine::GameObject> start, end;           // the posts

    void Rebuild();
    void PrepareForDraw() override { Rebuild(); }
    const engine::Mesh* DrawnMesh() const override { return &mesh_; }

private:
    engine::Mesh mesh_;
};

}  // namespace game
