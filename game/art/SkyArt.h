#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/art/ArtWindow.h"
#include "game/state/LevelFile.h"

namespace game {

// The backdrop behind a level: soft hills in the sky material's far colour with a darker row in
// front, a hazier range further back and a few clouds, all far out along z so that perspective
// gives them parallax. The sky gradient itself is the camera's clear (the scene's sky material);
// this follows the same material and rebuilds its layers whenever the scene's sky changes. A world
// wider than the art window gets layers around the camera, built again as it moves on.
class SkyArt : public engine::Component {
public:
    // The stretch of world to cover: the level's x range and its typical ground height, metres.
    float xMin = 0;
    float xMax = 100;
    float groundY = 0;
    // The nearest row of hills leans towards the level's own ground colours.
    TerrainType terrain = TerrainType::Ordinary;

    static constexpr float kNearHillsZ = 32;  // metres behind the ride plane
    static constexpr float kHillsZ = 70;
    static constexpr float kRangeZ = 150;
    static constexpr float kCloudsZ = 190;
    static constexpr int kSortingOrder = -100;  // behind everything of the level

    // Builds the layers for the current extents and camera; Start does it when nothing has yet.
    void Build();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float CameraX() const;

    std::string skyName_;
    bool built_ = false;
    XRange window_;  // the stretch of [xMin, xMax] the layers were built for
};

}  // namespace game
