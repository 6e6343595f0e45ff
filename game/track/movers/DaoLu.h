#pragma once

#include "engine/core/Component.h"

namespace game {

// A road piece of the bike showcase that scrolls left and wraps round to the right.
class DaoLu : public engine::Component {
public:
    static constexpr float kWrapAtX = -211;                       // local x
    static constexpr float kRestartX = 299.3f, kRestartY = 6.6f;  // local position after the wrap
    float speed = 0;                                              // local units per physics step

protected:
    void FixedUpdate() override;
};

}  // namespace game
