/*
 * Compares names in LateUpdate, so a skin changed during the same frame's updates is already
 * followed, and switches only the captions whose state differs.
 */
#include "game/language/SkinCaption.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace game {

void SkinCaption::LateUpdate() {
    const auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    if (!skeleton) return;
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& caption = child->gameObject();
        const bool worn = caption.name() == skeleton->skinName;
        if (caption.activeSelf() != worn) caption.SetActive(worn);
    }
}

}  // namespace game
