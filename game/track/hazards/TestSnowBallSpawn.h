#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class WarnSighAni;

// A chaser spawner: launches its ball or orangutan (its child) once the rider has passed it by more
// than kLaunchDistance, and launches it again whenever the chaser was put away while the ride
// stopped, until the stretch's checkpoint is crossed.
class TestSnowBallSpawn : public engine::Component {
public:
    static constexpr float kLaunchDistance = 4;  // m past the spawner
    static constexpr float kLaunchDelaySeconds = 0.2f;

    engine::Handle<engine::GameObject> snowBall;
    engine::Handle<engine::GameObject> snowBallTR;
    // The chase_end that closes this stretch; may be empty.
    engine::Handle<engine::GameObject> selfCheckPoint;
    // From the level file: the checkpoint's object name, looked up beside the spawner on creation.
    std::string checkPointName;
    bool isDown = false;
    bool isOrangutan = false;
    engine::Handle<engine::GameObject> startPos;
    engine::Handle<engine::GameObject> playerTrans;
    engine::Handle<WarnSighAni> warnSign;
    bool hasSpawn = false;
    bool startJudge = false;
    // Empty until Start: whether the rider started the level already past the spawner.
    std::optional<bool> isStartPath;

    void ShenChenSnowBall();

    // True once the rider has crossed the checkpoint of a stretch.
    static bool StretchEnded(const engine::GameObject* checkPoint);
    // Chasers run only from the first chase level on, while the ride lets them.
    static bool ChaseAllowed();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindPlayer();
};

// The warning sign on the controls panel, if the ride has one.
WarnSighAni* FindWarnSign();

}  // namespace game
