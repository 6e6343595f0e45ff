#pragma once

#include "engine/core/Component.h"

namespace game {

// The chasing ball's roll: a fixed turn every frame, none while the game is frozen.
class SnowBallRotate : public engine::Component {
public:
    static constexpr float kDegreesPerFrame = -10;

protected:
    void Update() override;
};

}  // namespace game
