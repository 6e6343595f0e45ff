#include "game/art/PlayerRiderArt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/art/RiderUnitArt.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

void PlayerRiderArt::LateUpdate() {
    if (!rider_) {
        retryIn_ -= engine::Time::UnscaledDeltaTime();
        if (retryIn_ > 0) return;
        retryIn_ = kRetrySeconds;
        engine::GameObject* found = engine::GameObject::Find(kRiderName);
        if (!found) return;
        AttachRiderUnitArt(*found, GlobalValuesManager::EffectiveBikeId());
        rider_ = found;
    }
    if (simpleFollow) SimpleFollow();
}

void PlayerRiderArt::SimpleFollow() {
    engine::Transform& camera = transform();
    if (placed_ && (camera.position() - lastPlaced_).SqrLength() > 1e-8f) {
        simpleFollow = false;  // someone else drives the camera now
        return;
    }
    engine::GameObject* rider = rider_.Get();
    const engine::Transform* bike = rider ? rider->transform().Find("Bike") : nullptr;
    if (!bike) return;
    const engine::Vec3 at = bike->position();
    camera.SetPosition({at.x + simpleFollowOffset.x, at.y + simpleFollowOffset.y, at.z + simpleFollowOffset.z});
    lastPlaced_ = camera.position();
    placed_ = true;
}

}  // namespace game
