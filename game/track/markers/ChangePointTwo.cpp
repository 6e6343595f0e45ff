#include "game/track/markers/ChangePointTwo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/Layers.h"
#include "game/vehicle/BikeTemplate.h"

namespace game {

void ChangePointTwo::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(kBikeTag)) return;
    // The loop walls are one for the whole track: in a battle they follow the player, not a rider ahead.
    if (other.layer() == kEnemyLayer) return;
    engine::Log::Info("隐藏Hill碰撞体");
    if (collider2DGeneratorHill) collider2DGeneratorHill->SetActive(false);
}

}  // namespace game
