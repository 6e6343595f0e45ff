#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "game/state/LevelFile.h"

namespace game {

// The hazards' still shapes as flat vector art (metres, y up), in the style of the scenery.
class HazardArt {
public:
    // The chasing ball about its centre: a snowball on snow, a sandstone boulder on sand, a grey
    // boulder elsewhere; cracks, patches and a light spot that show it turning.
    static engine::Mesh BuildBall(float radius, TerrainType terrain);
    // A train, its front at the origin and running along +x, rails at y 0: the engine with
    // boiler, cab and chimney, then `cars` wagons behind it, as a box of the given width across z.
    // Painted for a viewer on the side of sign nearSide (-1: local -z) who sees the front end
    // (frontSeen) or the rear one: hidden faces first, the seen side with its detail last.
    static engine::Mesh BuildTrain(int cars, float width, float nearSide, bool frontSeen);
    // Ballast, sleepers and two rails along a polyline on the ground (y of the points), the
    // given width across it.
    static engine::Mesh BuildRails(const std::vector<engine::Vec3>& points, float width);
    // The mouth a train comes out of, in the foot of the hills: a stone face across the x-y plane
    // (it faces -z) standing on the rails at the origin, with a dark arch for a train of the given
    // width; the stone in the colours of the land.
    static engine::Mesh BuildTunnelMouth(float width, TerrainType terrain);
    // A spoked red wheel about its axle.
    static engine::Mesh BuildTrainWheel(float radius);
    // One weathered plank about its centre, with nail heads.
    static engine::Mesh BuildPlank(float length, float thickness);
    // A post with a rope lashing standing on the origin.
    static engine::Mesh BuildBridgePost(float height);

    // Train layout shared by the builder (wheels, chimney, 3D box) and the art.
    static constexpr float kEngineLength = 7;     // m
    static constexpr float kCarLength = 6;        // m
    static constexpr float kCarGap = 0.6f;        // m between wagons
    static constexpr float kTrainHeight = 3.6f;   // m to the cab's roof
    static constexpr float kWheelRadius = 0.55f;  // m
    static constexpr float kChimneyX = -1.4f;     // m behind the front
    static constexpr float kChimneyTop = 4.3f;    // m
    static float TrainLength(int cars) { return kEngineLength + static_cast<float>(cars) * (kCarLength + kCarGap); }
};

}  // namespace game
