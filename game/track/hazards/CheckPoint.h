#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// The end of a chase stretch: once the player is past it, the chasers stop launching and warning.
class CheckPoint : public engine::Component {
public:
    // "Canvas/InputPanel/WarnSign", the chase warning sign.
    engine::Handle<engine::GameObject> warnSign;
    bool hasCross = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
};

}  // namespace game
