#pragma once

#include "engine/core/Component.h"

namespace game {

// A train wheel: a fixed turn about its local left axis (its axle) every frame.
class TrainWheelRotate : public engine::Component {
public:
    static constexpr float kDegreesPerFrame = 10;

protected:
    void Update() override;
};

}  // namespace game
