#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/art/ArtWindow.h"
#include "game/state/LevelFile.h"

namespace game {

// The backdrop behind a level, in the land of its terrain: green hills behind the ordinary levels,
// dunes and mesas in the desert, white peaks and pines in the snow; a hazier range further back
// and clouds, all far out along z so that perspective gives them parallax. The sky gradient itself
// is the camera's clear (the scene's sky material); this follows the same material and rebuilds
// its layers whenever the scene's sky changes. The layers reach to the edges of the widest view
// the ride camera gives, at either end of the level; a world wider than the art window gets layers
// around the camera, built again as it moves on.
class SkyArt : public engine::Component {
public:
    // The stretch of world to cover: the level's x range and its typical ground height, metres.
    float xMin = 0;
    float xMax = 100;
    float groundY = 0;
    TerrainType terrain = TerrainType::Ordinary;

    static constexpr float kNearHillsZ = 32;  // metres behind the ride plane
    static constexpr float kHillsZ = 70;
    static constexpr float kRangeZ = 150;
    static constexpr float kCloudsZ = 190;
    static constexpr int kSortingOrder = -100;  // behind everything of the level

    // The widest view of the ride camera: its lens, 60 degrees high, on a window up to 21:9 and a
    // little wider; the follow camera at most 15 m in front of the ride plane while it turns up to
    // 31 degrees about the vertical at a level crossing, the fly-over 30 m in front, not turned.
    static constexpr float kLensHalfHeightTan = 0.5773503f;  // tan 30 degrees
    static constexpr float kWidestAspect = 2.4f;
    static constexpr float kFollowFarthestZ = -15;  // m
    static constexpr float kMostTurn = 31;          // degrees
    static constexpr float kFlyOverZ = -30;         // m
    // How far past x a layer at depth z must reach to fill that view from a camera at x.
    static float ViewReach(float z);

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
