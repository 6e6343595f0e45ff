#pragma once

#include "engine/core/Component.h"

namespace game {

// A spinning indicator: turns about (0, 0, -1) by rotateSpeed degrees every frame.
class UIRotate : public engine::Component {
public:
    float rotateSpeed = 0;

protected:
    void Update() override;
};

}  // namespace game
