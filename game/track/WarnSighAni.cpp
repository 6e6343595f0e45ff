/*
 * Slides the warning sign in and out along x. hasMove turns true once a slide in has finished and
 * false once a slide out has; isMoving covers the slide in alone, so both ways of hiding act on a
 * fully shown sign.
 */
#include "game/track/WarnSighAni.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/WarnSignSkeleton.h"

namespace game {

using G = GlobalValuesManager;

void WarnSighAni::Show() {
    if (skeletonGraphic) {
        skeletonGraphic->initialSkinName = G::warnSpineSkinName;
        skeletonGraphic->SetSkin(G::warnSpineSkinName);
    }
    const float to = G::isBattle && !isMoving ? kBattleShownX : kShownX;
    isMoving = true;
    engine::Tweens::MoveX(transform(), to, kSlideSeconds).OnComplete([this] {
        hasMove = true;
        isMoving = false;
    });
}

void WarnSighAni::Hide() {
    if (!hasMove) return;
    engine::Tweens::MoveX(transform(), kHiddenX, kSlideSeconds).OnComplete([this] { hasMove = false; });
}

void WarnSighAni::HideOnInput() {
    if (!hasMove || isMoving) {
        // Tries again after kRetrySeconds until the sign stands still on screen, so an early input
        // still takes effect.
        Invoke("HideOnInput", kRetrySeconds, [this] { HideOnInput(); });
        return;
    }
    engine::Tweens::MoveX(transform(), kHiddenX, kQuickSlideSeconds).OnComplete([this] { hasMove = false; });
}

}  // namespace game
