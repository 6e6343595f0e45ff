#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Layers.h"

namespace engine {
class Collider2D;
}

namespace game {

// The contact sensor of a wheel: a trigger collider a little larger than the wheel that tells
// whether the wheel is on the ground, as of the last physics step.
class GroundTouchTrigger : public engine::Component {
public:
    static constexpr int kMaxContacts = 10;

    engine::LayerMask GroundLayers = 0;

    bool IsTouching() const { return isTouching; }
    // The touching state changed in the last physics step.
    bool HasChanged() const { return hasChanged; }
    double TimeSinceLastChange() const;
    // The collider of the last trigger or collision contact.
    engine::Collider2D* Other() const { return other.Get(); }
    engine::Collider2D* Collider() const { return collider.Get(); }

    void OnTriggerEnter2D(engine::Collider2D& otherCollider) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    bool TouchesSolidGround() const;

    bool isTouching = false;
    bool hasChanged = false;
    double lastChangeTime = 0;
    bool lastIsTouchingState = false;
    engine::Handle<engine::Collider2D> other;
    engine::Handle<engine::Collider2D> collider;
    int defaultLayerIndex = 0;
    mutable std::array<engine::Collider2D*, kMaxContacts> contacts{};
};

}  // namespace game
