#include "game/language/SpineLanguageLocalization.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

void SpineLanguageLocalization::OnEnable() {
    auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    if (!skeleton) return;
    const char* skin = GlobalValuesManager::isEnglish ? kEnglishSkin : kChineseSkin;
    skeleton->initialSkinName = skin;
    // Set up again so the new initial skin is the one worn, whatever was worn before.
    skeleton->SetSkin(skin);
    skeleton->SetAnimation(skeleton->animationName, skeleton->loop);
}

}  // namespace game
