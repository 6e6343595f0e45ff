/*
 * Marks the checkpoint as crossed when something on the player layer enters while snowballs may
 * spawn, and slides out the warning sign looked up in Start. hasCross is set even when no sign was
 * found or it is inactive.
 */
#include "game/track/hazards/CheckPoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/WarnSighAni.h"

namespace game {

using G = GlobalValuesManager;

void CheckPoint::Start() {
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas")) {
        if (engine::Transform* sign = canvas->transform().Find("InputPanel/WarnSign")) warnSign = &sign->gameObject();
    }
}

void CheckPoint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.layer() != kPlayerLayer || !G::isCanSpawnSnowBall) return;
    if (warnSign && warnSign->activeInHierarchy()) {
        if (auto* sign = warnSign->GetComponent<WarnSighAni>()) sign->Hide();
    }
    hasCross = true;
}

}  // namespace game
