#pragma once

#include "engine/core/Component.h"

namespace game {

// A covering layer that hides itself shortly after it appears.
class CoverPanel : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.5f;
    void Close();

protected:
    void OnEnable() override;
};

}  // namespace game
