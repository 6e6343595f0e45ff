#pragma once

#include <array>
#include <limits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Drawable.h"
#include "engine/render/Mesh.h"

namespace game {

// A train's body, painted for wherever the camera is: a box has no paint order that suits every
// side, so the four orders (which side, which end the camera sees) are built once and picked
// each frame. A train that comes out of a tunnel is cut where it still is inside it.
class TrainArt : public engine::Drawable {
public:
    int cars = 2;
    float width = 3;  // m
    // World z past which the train is inside the hill and not drawn; infinity: nowhere.
    float hiddenBeyondZ = std::numeric_limits<float>::infinity();
    // Its wheels, hidden while they are inside.
    std::vector<engine::Handle<engine::Drawable>> wheels;

    void Build();
    const engine::Mesh* DrawnMesh() const override {
        if (!built_) return nullptr;
        return cut_ ? &clipped_ : &meshes_[pick_];
    }
    // Built the first time it is drawn, then picked for where the camera is and cut.
    void PrepareForDraw() override;

protected:
    void LateUpdate() override;

private:
    void Cut(const engine::Mesh& whole);

    std::array<engine::Mesh, 4> meshes_;
    int pick_ = 0;
    bool built_ = false;
    bool cut_ = false;
    engine::Mesh clipped_;
};

}  // namespace game
