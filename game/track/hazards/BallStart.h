#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

namespace game {

// The opening ball: rolls once along its path as soon as it exists.
class BallStart : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    engine::PathType pathType = engine::PathType::CatmullRom;
    std::vector<engine::Handle<engine::GameObject>> wayPointsTR;
    float duratime = 3;  // s
    std::vector<engine::Vec3> waypoints;
    engine::Tween firstRun;

protected:
    void Awake() override;
};

}  // namespace game
