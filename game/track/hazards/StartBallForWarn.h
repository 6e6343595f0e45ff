#pragma once

#include "engine/core/Component.h"

namespace game {

// Opens a level with a glimpse of the chase: lets the chasers launch for the first second.
class StartBallForWarn : public engine::Component {
public:
    static constexpr float kGlimpseSeconds = 1;

protected:
    void Start() override;
};

}  // namespace game
