/*
 * Shrinks a star into place with a bounce on each enabling.
 */
#include "game/frontend/StarLight.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/audio/MusicManager.h"

namespace game {

void StarLight::OnEnable() {
    // Stops a pop still running from an earlier enabling, which would fight the new one over the
    // scale.
    engine::Tweens::Kill(gameObject());
    transform().SetLocalScale({kStartScale, kStartScale, 0});
    engine::Tweens::Scale(transform(), {1, 1, 0}, kPopSeconds).SetEase(engine::Ease::OutBounce);
}

void StarLight::Sound() {
    if (MusicManager* sound = MusicManager::instance) sound->PlaySound(MusicManager::kStar, false, 1);
}

}  // namespace game
