#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class OrangutanPaths;
class Paths;

// The start protection shown around the player's bike on levels with a chaser: blue from the
// first throttle, red in the last second of the chaser's hold-back, gone when it is over. It keeps
// the offset to the bike's "MidPoint" that it had at the start.
class Shield : public engine::Component {
public:
    static constexpr float kWarningSeconds = 1;  // s of hold-back left when the shield turns red

    engine::Handle<engine::GameObject> target;
    engine::Vec3 distance;
    engine::Handle<Paths> ballPaths;
    engine::Handle<OrangutanPaths> orangutanPaths;
    engine::Handle<engine::GameObject> blueShield;
    engine::Handle<engine::GameObject> redShield;
    bool hasShow = false;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FindTarget();
    // The chaser of a spawner that started behind the rider, an orangutan before a ball; looked for
    // until one is found.
    void FindChaser();
    bool HasChaser() const { return orangutanPaths || ballPaths; }
    float HoldBackLeft() const;
    bool ChaserRunning() const;
};

}  // namespace game
