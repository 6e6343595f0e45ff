#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/controls/RaceStartGate.h"

namespace engine {
class GameObject;
}

namespace game {

class EnemyControl;

// The battle's 3-2-1-Go, the object "StartPanel": four seconds of game time, then the controls
// wake (isStart) and the four opponents are let go.
class StartPanel : public RaceStartGate {
public:
    static constexpr const char* kObjectName = "StartPanel";
    static constexpr float kStepSeconds = 1;  // s of game time per picture

    engine::Handle<engine::GameObject> image1, image2, image3, imageGo, imageMask;
    std::array<engine::Handle<EnemyControl>, 4> enemyControlList;

protected:
    void Start() override;

private:
    engine::Routine Countdown();
};

}  // namespace game
