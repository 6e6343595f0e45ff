#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
}

namespace game {

// The orangutan's run across the opening of a level, once, when the flying bike sends it.
class OrangutanStart : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::AudioSource> runSound;
    engine::PathType pathType = engine::PathType::CatmullRom;
    std::vector<engine::Handle<engine::GameObject>> wayPointsTR;
    float duratime = 3;  // s
    std::vector<engine::Vec3> waypoints;
    engine::Tween firstRun;

    void StartRun();

protected:
    void Awake() override;
};

}  // namespace game
