#pragma once

#include "engine/core/Component.h"

namespace game {

// A message pop-up: shows GlobalValuesManager::rewardStr each time it appears, then hides itself.
class MsgPanel : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.5f;

protected:
    void OnEnable() override;
};

}  // namespace game
