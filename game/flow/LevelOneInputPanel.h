#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class SnowBall;

// The first ride of level 1 teaches the throttle: the other controls go, and the guide panel
// reveals the throttle with the game standing still until it is pressed. Once it has been
// pressed the other controls come back (the level has jumps a player needs them for).
class LevelOneInputPanel : public engine::Component {
public:
    engine::Handle<engine::GameObject> BrakingBtn, RotatingCCWBtn, RotatingCWBtn, NotwoBtn;
    engine::Handle<engine::GameObject> GuidePanel;
    engine::Handle<SnowBall> firstLevelSnowBall;

protected:
    void Start() override;
    void Update() override;

private:
    bool teaching_ = false;
};

}  // namespace game
