/*
 * Turns a player touch on the orangutan's hand into the player's death. Each enable switches the
 * hand's collider off, so it stays off until other code switches it on, and looks up the head
 * component that a later touch reports to.
 */
#include "game/track/hazards/OrangutanRightHand.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/Layers.h"
#include "game/vehicle/HeadCollisonEven.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

void OrangutanRightHand::OnEnable() {
    if (rightHandCircleCollider) rightHandCircleCollider->SetEnabled(false);
    FindHead();
}

void OrangutanRightHand::FindHead() {
    if (headCollisonEven) return;
    // The player only: opponents are never struck.
    if (engine::GameObject* unit = engine::GameObject::Find("BikeAndCharacter(Clone)")) {
        if (engine::Transform* head = unit->transform().Find("Character/Head")) {
            headCollisonEven = head->gameObject().GetComponent<HeadCollisonEven>();
        }
    }
    // The bike may not exist yet when the hand is enabled, so the search repeats until the head
    // turns up.
    if (!headCollisonEven) Invoke("FindHead", riders::kLookupRetrySeconds, [this] { FindHead(); });
}

void OrangutanRightHand::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.layer() != kPlayerLayer) return;
    if (selfAnimator) selfAnimator->SetTrigger("StandByEnd");
    // Until the search has succeeded, a touch sets the animation trigger but kills nobody.
    if (headCollisonEven) headCollisonEven->PlayerDie(true, kFailReason);
}

}  // namespace game
