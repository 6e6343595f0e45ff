/*
 * Clears the global special revive position whenever the player enters its trigger. Start shapes
 * that trigger from ySize, so ySize must be set before Start runs.
 */
#include "game/track/markers/PassedPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/TrackTriggerBox.h"

namespace game {

using G = GlobalValuesManager;

void PassedPoint::Start() { box = &ShapeYSizeTrigger(gameObject(), ySize); }

void PassedPoint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.layer() != kPlayerLayer || !G::instance) return;
    G::instance->revivePointOfSpecialPos = {};
    engine::Log::Info("revivePointOfSpecialPos (0, 0)");
}

}  // namespace game
