#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider2D;
}

namespace game {

class OrangutanStart;
class Rotate;

// A parked bike that spins off along its path when touched; a second later the orangutan starts
// its opening run.
class StartBikeForFly : public engine::Component {
public:
    static constexpr float kRunDelaySeconds = 1;

    engine::Handle<engine::GameObject> target;
    engine::PathType pathType = engine::PathType::CatmullRom;
    std::vector<engine::Handle<engine::GameObject>> wayPointsTR;
    float duratime = 3;  // s
    engine::Handle<Rotate> bikeRotate;
    engine::Handle<OrangutanStart> orangutanStart;
    std::vector<engine::Vec3> waypoints;
    engine::Tween firstRun;

    void Fly();
    void Run();
    void OnTriggerEnter2D(engine::Collider2D&) override { Fly(); }

protected:
    void Start() override;

private:
    bool flown_ = false;
};

}  // namespace game
