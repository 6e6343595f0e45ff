#pragma once

#include <array>

#include "engine/render/Drawable.h"
#include "engine/render/Mesh.h"

namespace game {

// A train's body, painted for wherever the camera is: a box has no paint order that suits every
// side, so the four orders (which side, which end the camera sees) are built once and picked
// each frame.
class TrainArt : public engine::Drawable {
public:
    int cars = 2;
    float width = 3;  // m

    void Build();
    const engine::Mesh* DrawnMesh() const override { return built_ ? &meshes_[pick_] : nullptr; }
    // Built the first time it is drawn, then picked for where the camera is.
    void PrepareForDraw() override;

private:
    std::array<engine::Mesh, 4> meshes_;
    int pick_ = 0;
    bool built_ = false;
};

}  // namespace game
