#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/CatmullRomPath.h"
#include "game/state/SurfaceIndex.h"
#include "game/vehicle/RiderLookup.h"
#include "game/vehicle/Vector2AverageQueue.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Bike;
class InputPanel;
class LevelInfo;
struct LevelData;

// The ride camera on "Main Camera": follows the player's torso at a fixed offset, pulls up and back
// as the rider's speed (averaged over the last 30 frames) grows, swings about the vertical axis to
// a turned view and back when checkpoints ask, and on later levels may open the ride with a
// fly-over along the level's way points before it starts to follow.
class Camera2DNew : public engine::Component {
public:
    // The swing's limits: the y component of the camera's world rotation as a unit quaternion.
    static constexpr float kTurnedBackLimit = -0.2647775f;     // about -30.71 deg about the vertical
    static constexpr float kTurnedForwardLimit = 0.09046723f;  // about +10.38 deg
    static constexpr float kSwingDegreesPerFrame = 0.3f;       // a step per frame, whatever its length
    static constexpr float kTurnedBackOffsetX = 4.7f;          // m the turned view shifts along x
    static constexpr float kTurnBackShiftSpeed = 3;            // m/s of game time
    static constexpr float kTurnForwardShiftSpeed = 3.09f;     // m/s of game time
    static constexpr int kVelocityFrames = 30;
    // While the rider is missing it is looked for this often (game time).
    static constexpr float kRiderRetrySeconds = riders::kLookupRetrySeconds;
    // A fly-over taken from the level's way points runs at this speed, within these durations.
    static constexpr float kLevelFlyOverSpeed = 40;  // m/s
    static constexpr float kLevelFlyOverMinSeconds = 3;
    static constexpr float kLevelFlyOverMaxSeconds = 8;

    engine::Vec3 Offset{0, 1, -5};                // m from the tracked body
    engine::Vec2 SpeedZoomOffset{1.5f, 3};        // m up (x) and back along z (y) per unit of speed
    engine::Vec2 SpeedZoomMinMaxVelocity{0, 13};  // m/s mapped to speed 0 and 1; not clamped
    Vector2AverageQueue velocityAverage{kVelocityFrames};
    engine::Handle<engine::GameObject> cameraToMove;  // the node the follow places
    engine::Handle<engine::Rigidbody2D> objectToTrack;
    bool turnBack = false;
    bool turnForward = false;
    engine::Vec3 Offsetx;  // built up by the swing; only x changes

    // Keeps the bike and the ground it rides onto next clear of the buttons along the bottom of
    // the screen: where they would show below ClearLine (a share of the screen's height from the
    // bottom edge), the camera goes down so that they do not, and pulls back where the bike and
    // that ground do not fit between the line and the head room. 0 leaves the follow as it is.
    float ClearLine = 0;
    float ClearAhead = 8;    // m of ground ahead of the front tyre kept above the line
    float ClearRate = 10;    // 1/s the camera eases down for the ground ahead, and back
    float HeadRoom = 0.16f;  // share of the screen's height kept above the rider's head (the pause button)
    float clearDrop = 0;     // m the camera is below the follow's place now
    float clearPull = 0;     // m it is further back

    // The fly-over: empty target, no fly-over. Without one set, the level's way points give one.
    engine::Handle<engine::GameObject> target;
    engine::PathType pathType = engine::PathType::CatmullRom;
    std::vector<engine::Handle<engine::GameObject>> wayPointsTR;
    float duratime = 0;  // s
    std::vector<engine::Vec3> waypointsTwo;
    float duratimeTwo = 0;                // s
    std::vector<engine::Vec3> waypoints;  // world positions of wayPointsTR, taken at start
    // The level's chasing-hazard starter, shown when the fly-over ends; without one set, the
    // controls panel's spawner.
    engine::Handle<engine::GameObject> firstBallOrOrangutan;
    // The controls panel ("InputPanel"), found when a fly-over starts; it starts when it ends.
    engine::Handle<InputPanel> inputPanel;

    // The swing to the turned view, and back to the normal one (the checkpoints call these).
    void TurnBack();
    void TurnForward();
    void SetCameraToMove(engine::GameObject* node) { cameraToMove = node; }
    // Tracking a body by hand ends the search for the player's rider.
    void SetObjectToTrack(engine::Rigidbody2D* body);
    // The optional second fly-over leg.
    void DOPathTwo();

    // The wind that blows past "Main Camera" while the player's bike boosts: its child 0 in battles,
    // child 1 in normal rides; nullptr without one.
    static engine::GameObject* FindNitroWind();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // The torso body of the player's rider, or nullptr while there is none.
    static engine::Rigidbody2D* FindPlayerTorso();
    void TakeFlyOverFromLevel();
    void StartFlyOver();
    void EndFlyOver();
    void RunPath(std::vector<engine::Vec3> points, float seconds, bool firstLeg);
    void TrackPlayer();
    void Follow(const engine::Rigidbody2D& body);
    void Swing();
    float SwingValue() const;
    // The follow's place moved down (and back, where needed) to keep the bike and the ground
    // ahead clear of the buttons.
    engine::Vec3 Clearance(engine::Vec3 cameraAt, float dt);

    bool lookForRider_ = false;
    float retryIn_ = 0;
    engine::Handle<LevelInfo> clearLevel_;  // the ground the clearance looks ahead on
    std::shared_ptr<const LevelData> clearGround_;
    std::optional<SurfaceIndex> clearSurface_;  // of clearGround_, read every frame
    engine::Handle<Bike> clearBike_;            // the player's bike, looked up again once it is gone or hidden
};

}  // namespace game
