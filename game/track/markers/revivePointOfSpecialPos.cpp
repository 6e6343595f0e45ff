/*
 * Stores a fixed revive place when a bike enters the box shaped in Start. The player's goes to the
 * global manager as a 2D point; an opponent's goes to its own BikeAndCharacter, in battles only.
 */
#include "game/track/markers/revivePointOfSpecialPos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/TrackTriggerBox.h"
#include "game/vehicle/BikeAndCharacter.h"

namespace game {

using engine::Log;
using G = GlobalValuesManager;

void revivePointOfSpecialPos::Start() { box = &ShapeYSizeTrigger(gameObject(), ySize); }

void revivePointOfSpecialPos::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::Transform* marker = transform().Find("RevivePoint");
    if (other.layer() == kPlayerLayer) {
        const engine::Vec3 at = transform().position();
        Log::Info(Log::Cat("Passed  (", at.x, ", ", at.y, ", ", at.z, ")"));
        // Without the child or the manager the crossing is still logged, but the stored place
        // stays as it was.
        if (marker && G::instance) G::instance->revivePointOfSpecialPos = marker->position().xy();
        return;
    }
    if (G::isBattle && other.layer() == kEnemyLayer && other.gameObject().name() == "Bike" && marker) {
        if (auto* unit = other.gameObject().GetComponentInParent<BikeAndCharacter>())
            unit->revivePoint = marker->position();
    }
}

}  // namespace game
