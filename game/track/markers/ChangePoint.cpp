#include "game/track/markers/ChangePoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/Layers.h"
#include "game/vehicle/BikeTemplate.h"

namespace game {

void ChangePoint::Show() {
    if (collider2DGeneratorPo) collider2DGeneratorPo->SetActive(true);
}

void ChangePoint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(kBikeTag) || isShow) return;
    // The loop walls are one for the whole track: in a battle they follow the player, not a rider ahead.
    if (other.layer() == kEnemyLayer) return;
    engine::Log::Info("显示Hill碰撞体");
    if (collider2DGeneratorHill) collider2DGeneratorHill->SetActive(true);
    Invoke("Show", kShowDelaySeconds, [this] { Show(); });
    isShow = true;
}

}  // namespace game
