#pragma once

#include "engine/core/Component.h"

namespace game {

// A display wheel that spins while active: a fixed step per frame about its up axis when
// isForward, else about its back axis.
class WheelRotate : public engine::Component {
public:
    static constexpr float kDegreesPerFrame = 30;

    bool isForward = true;

protected:
    void Update() override;
};

}  // namespace game
