#pragma once

#include "engine/core/Component.h"

namespace game {

// A one-shot effect: it hides itself a while after each time it is shown.
class Explosion : public engine::Component {
public:
    static constexpr float kShowSeconds = 2;

protected:
    void OnEnable() override;
};

}  // namespace game
