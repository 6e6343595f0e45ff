#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// Crossing it stores where a revive puts the player's bike back: the bike's place in its rider unit
// at the crossing, or nothing (revive where the bike lies) with isResetZero.
class RevivePoint : public engine::Component {
public:
    engine::Handle<engine::GameObject> bikeTR;
    bool isResetZero = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void OnEnable() override;
};

}  // namespace game
