#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/CatmullRomPath.h"

namespace engine {
class AudioSource;
}

namespace game {

// Drives a train along its path (facing the way it goes), then along an optional second path, and
// puts it away at the end, its smoke stopping half a second before. Every time the train is
// activated it runs again from where it started, so a checkpoint can send it anew. It hides at
// once while the game asks trains to hide (after a revive).
class TrainMoveTest : public engine::Component {
public:
    static constexpr float kSmokeLeadSeconds = 0.5f;  // smoke stops this long before the end
    static constexpr float kTurnEpsilon = 1e-5f;      // m a frame: slower than this keeps its heading

    engine::Handle<engine::GameObject> target;
    engine::PathType pathType = engine::PathType::CatmullRom;
    std::vector<engine::Handle<engine::GameObject>> wayPointsTR;
    std::vector<engine::Handle<engine::GameObject>> wayPointsTRTwo;
    float duratime = 6;     // s
    float duratimeTwo = 4;  // s
    std::vector<engine::Vec3> waypoints;
    std::vector<engine::Vec3> waypointsTwo;
    engine::Handle<engine::GameObject> smokeEffect;
    engine::Handle<engine::AudioSource> selfSound;  // while it runs

    void HideSmoke();
    void CloseSelfSound();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Run();
    void RunTwo();
    void ScheduleEnd(float lastPathSeconds);

    // Facing the way it goes along the first path, upright whichever way that is.
    bool orienting_ = false;
    engine::Vec3 lastPosition_;
    engine::Vec3 startPosition_;
    engine::Quat startRotation_;
    bool started_ = false;
};

}  // namespace game
