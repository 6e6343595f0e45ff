#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/art/ArtWindow.h"
#include "game/state/LevelGround.h"

namespace game {

// The mesh of a level's ground (TerrainArt) on the MeshRenderer beside it: the whole ground for a
// level of ordinary width, else the stretch around the camera, built again as the camera moves on.
class GroundArt : public engine::Component {
public:
    // Draws that ground, built at once for where the camera is now.
    void Attach(LevelGround& ground);

protected:
    void LateUpdate() override;

private:
    void Build(float cameraX);
    // The main camera's x in the ground's space; NaN without a camera.
    float CameraX() const;

    engine::Handle<LevelGround> ground_;
    XRange whole_, built_;
};

}  // namespace game
