#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider2D;
}

namespace game {

// A parked bike that falls to pieces when anything touches it.
class StartBikeForBroke : public engine::Component {
public:
    engine::Handle<engine::GameObject> Bike;
    engine::Handle<engine::GameObject> BrokenBike;

    void Broke();
    void OnTriggerEnter2D(engine::Collider2D&) override { Broke(); }
};

}  // namespace game
