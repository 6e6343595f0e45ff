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
class Transform;
}  // namespace engine

namespace game {

class SnowBallRotate;

// Named chase speeds, m/s.
enum class BallSpeed : int { Fast = 30, Normal = 20, Slow = 12, Slowest = 8 };

// Moves the chasing ball along up to five way-point segments, one path tween each, chained so the
// chain stops at the first empty segment. A segment without a set duration takes its length over
// a fixed speed. A rider who starts the level already past the spawner gets a head start: for the
// first seconds the ball crawls while it is close behind him.
class Paths : public engine::Component {
public:
    static constexpr int kSegments = 5;
    static constexpr float kHoldBackSeconds = 3;
    static constexpr float kHoldBackDistance = 4.5f;  // m: closer than this the ball crawls
    static constexpr float kCatchUpDistance = 8;      // m: from here to kFullSpeedDistance it keeps its pace
    static constexpr float kFullSpeedDistance = 10;   // m: beyond this full speed
    static constexpr float kCrawlTimeScale = 0.01f;
    static constexpr float kCrawlStep = 0.2f;  // time scale taken off per frame
    static constexpr float kCrawlFloor = 0.1f;
    static constexpr float kStopDistance = 1;  // m from the last way point
    // m/s per segment, for a rider who starts past the spawner and for one who does not.
    static constexpr std::array<float, kSegments> kStartPathSpeeds{30, 20, 12, 20, 12};
    static constexpr std::array<float, kSegments> kSpeeds{18, 12, 8, 8, 8};

    engine::Handle<engine::GameObject> target;
    engine::PathType pathType = engine::PathType::CatmullRom;
    std::array<std::vector<engine::Handle<engine::GameObject>>, kSegments> wayPointsTR;
    std::array<std::vector<engine::Vec3>, kSegments> waypoints;
    std::array<float, kSegments> duratime{};
    std::array<float, kSegments> pathLengthList{};
    bool isStartPath = false;
    bool isJudge = false;
    float totalTime = 0;
    bool hasSpawn = false;
    engine::Handle<SnowBallRotate> selfRotate;
    engine::Handle<engine::AudioSource> selfSound;  // the roll, while it rolls
    engine::Tween firstRun;
    engine::Handle<engine::GameObject> playerTrans;

    static float GetPathLength(const std::vector<engine::Vec3>& paths);
    // length / speed to a tenth of a second.
    static float GetTime(float length, float speed);

    void DOPathTwo() { DOPath(1); }
    void DOPathThree() { DOPath(2); }
    void DOPathFour() { DOPath(3); }
    void DOPathFive() { DOPath(4); }
    void StopRoll();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    // Starts segment i's tween, chained to the next non-empty one.
    engine::Tween DOPath(int i);
    void FindPlayer();
    const engine::Vec3* StopPoint() const;
};

}  // namespace game
