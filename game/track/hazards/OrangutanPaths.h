#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class Animator;
}  // namespace engine

namespace game {

class EventTest;

// Runs the chasing orangutan along up to five way-point segments with set durations. Close behind
// the rider it stops and strikes (or, in its opening seconds, only stands by); once the rider is
// past it (jumping over it) it waits until he is ahead again. At the end of its path it stands and
// is put away.
class OrangutanPaths : public engine::Component {
public:
    static constexpr int kSegments = 5;
    static constexpr float kStartSeconds = 3;    // stands by instead of striking this long
    static constexpr float kStrikeDistance = 3;  // m
    static constexpr float kStopDistance = 1;    // m from the last way point
    static constexpr float kHideSeconds = 2;

    engine::Handle<engine::GameObject> target;
    engine::PathType pathType = engine::PathType::CatmullRom;
    std::array<std::vector<engine::Handle<engine::GameObject>>, kSegments> wayPointsTR;
    std::array<std::vector<engine::Vec3>, kSegments> waypoints;
    std::array<float, kSegments> duratime{};
    float totalTime = 0;
    bool isJudge = false;
    bool hasSpawn = false;
    engine::Tween firstRun;
    bool isPause = false;
    bool isPlayerFly = false;
    engine::Handle<engine::GameObject> playerTrans;
    engine::Handle<engine::Animator> selfAnimator;
    engine::Handle<EventTest> selfAniEvent;
    engine::Handle<engine::AudioSource> selfSound;  // the run

    void DOPathTwo() { DOPath(1); }
    void DOPathThree() { DOPath(2); }
    void DOPathFour() { DOPath(3); }
    void DOPathFive() { DOPath(4); }
    void StopRoll();
    void Hide();

protected:
    void Awake() override;
    void Start() override { FindPlayer(); }
    void OnEnable() override;
    void Update() override;

private:
    engine::Tween DOPath(int i);
    void Trigger(const char* name);
    void FindPlayer();
};

}  // namespace game
