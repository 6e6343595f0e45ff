#include "game/vehicle/GroundTouchTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

using engine::Collider2D;
using engine::Layers;

void GroundTouchTrigger::Awake() {
    collider = gameObject().GetComponent<Collider2D>();
    defaultLayerIndex = Layers::NameToLayer("Default");
}

double GroundTouchTrigger::TimeSinceLastChange() const { return engine::Time::GameTime() - lastChangeTime; }

void GroundTouchTrigger::FixedUpdate() {
    Collider2D* own = collider.Get();
    isTouching = own && own->IsTouchingLayers(GroundLayers);
    // Default also holds checkpoints and other triggers, which are not ground. A sensor touching no
    // ground layer at all (a wheel in the air) has nothing to sort out.
    if (isTouching && Layers::Valid(defaultLayerIndex) && (GroundLayers & Layers::Bit(defaultLayerIndex))) {
        isTouching = TouchesSolidGround();
    }
    hasChanged = isTouching != lastIsTouchingState;
    if (hasChanged) {
        lastChangeTime = engine::Time::GameTime();
        lastIsTouchingState = isTouching;
    }
}

bool GroundTouchTrigger::TouchesSolidGround() const {
    const Collider2D* own = collider.Get();
    const engine::Rigidbody2D* body = own->attachedRigidbody();
    if (!body) return false;
    // The body lists what any of its colliders touch; keep what this sensor touches.
    const int n = body->GetContacts(std::span<Collider2D*>(contacts));
    for (int i = 0; i < n; ++i) {
        const Collider2D* c = contacts[i];
        if (c && !c->isTrigger() && (GroundLayers & Layers::Bit(c->layer())) && own->IsTouching(*c)) return true;
    }
    return false;
}

void GroundTouchTrigger::OnTriggerEnter2D(Collider2D& otherCollider) { other = &otherCollider; }

void GroundTouchTrigger::OnCollisionEnter2D(const engine::Collision2D& collision) { other = collision.collider; }

}  // namespace game
