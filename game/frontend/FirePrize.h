#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps a flame effect burning exactly while the rider model of bike 14 is on display.
class FirePrize : public engine::Component {
public:
    engine::Handle<engine::GameObject> Character_14;
    engine::Handle<engine::GameObject> fire_14;

protected:
    void Update() override;
};

}  // namespace game
