#pragma once

#include "engine/core/Component.h"

namespace game {

// The result screen of a lost battle, as the finish line and the revive offer open it: `isFail`
// when the player did not finish, false when he finished outside the first three.
class BattleLossScreen : public engine::Component {
public:
    virtual void Show(bool isFail) = 0;
};

}  // namespace game
