#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

// A boost pad of the level: when the player's bike frame enters its box, the frame gets a push
// of forceMagnitude × (x, y). The box collider on the same object becomes a trigger.
class SpeedUp : public engine::Component {
public:
    float forceMagnitude = 0;  // N·s per unit of (x, y) as an impulse, N as a force
    float x = 1;
    float y = 0;
    engine::ForceMode2D forceMode = engine::ForceMode2D::Impulse;
    engine::Handle<engine::Rigidbody2D> bikeBodyRd;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;

private:
    // The rider is made after the level: look again until it is there.
    void FindBikeBody();
};

}  // namespace game
