#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// A track switch that turns the "hill" colliders off at every crossing of the bike.
class ChangePointTwo : public engine::Component {
public:
    engine::Handle<engine::GameObject> collider2DGeneratorHill;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
