/*
 * Latches isMove when the bike tag enters, then lowers passroad's world z each frame. The stop
 * test comes before the move, so the last move can end slightly below kStopZ.
 */
#include "game/track/movers/MovePass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/vehicle/BikeTemplate.h"

namespace game {

void MovePass::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(kBikeTag)) isMove = true;
}

void MovePass::Update() {
    if (!isMove || !passroad || passroad->transform().position().z <= kStopZ) return;
    passroad->transform().Translate({0, 0, -static_cast<float>(speed) * engine::Time::DeltaTime()},
                                    engine::Space::World);
}

}  // namespace game
