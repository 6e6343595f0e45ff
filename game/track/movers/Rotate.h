#pragma once

#include "engine/core/Component.h"

namespace game {

// Spins its object a fixed amount every physics step.
class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerStep = 3;

protected:
    void FixedUpdate() override;
};

}  // namespace game
