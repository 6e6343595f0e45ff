/*
 * Builds the chase warning sign and slides it between its hidden and shown x. The sign object sits
 * under the controls panel and holds the state, while its picture and lamp are separate views
 * under the camera that refer back to it. Show sets hasMove only once its slide ends, and both
 * ways of hiding test that flag first.
 */
#include "game/track/hazards/WarnSighAni.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/art/WarnSignArt.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/WarnSignRedLight.h"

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

// A request that comes too early is kept: the method calls itself again every 0.1 s until the sign
// is fully shown, then takes it out in 0.01 s, practically at once.
void WarnSighAni::HideOnInput() {
    if (!hasMove || isMoving) {
        Invoke("HideOnInput", kRetrySeconds, [this] { HideOnInput(); });
        return;
    }
    engine::Tweens::MoveX(transform(), kHiddenX, kQuickSlideSeconds).OnComplete([this] { hasMove = false; });
}

WarnSighAni& BuildWarnSign(engine::Transform& inputPanel, engine::GameObject& camera) {
    engine::GameObject& object = engine::GameObject::Create("WarnSign", &inputPanel);
    object.transform().SetPosition({WarnSighAni::kHiddenX, 0, 0});
    auto& sign = object.AddComponent<WarnSighAni>();
    engine::GameObject& picture = engine::GameObject::Create("SkeletonGraphic", &object.transform());
    auto& skeleton = picture.AddComponent<engine::SkeletonAnimation>();
    skeleton.initialSkinName = skeleton.skinName = "pf1";  // the ball; "pf2" is the orangutan
    skeleton.SetAnimation("daiji");
    sign.skeletonGraphic = &skeleton;

    auto addArt = [&](const char* name, bool lamp) -> WarnSignArt& {
        engine::GameObject& view = engine::GameObject::Create(name, &camera.transform());
        auto& art = view.AddComponent<WarnSignArt>();
        art.sign = &object;
        art.skeleton = &skeleton;
        art.lamp = lamp;
        // The lamp sorts one order above the picture so that the picture does not cover it.
        art.sortingOrder = WarnSignArt::kHudOrder + (lamp ? 1 : 0);
        return art;
    };
    addArt("WarnSignView", false);
    // The blinker hangs under the sign, so its activeInHierarchy check follows the sign, while the
    // image it fades hangs under the camera.
    engine::GameObject& light = engine::GameObject::Create("RedLight", &object.transform());
    light.AddComponent<WarnSignRedLight>().uiImage = &addArt("WarnLampView", true);
    return sign;
}

}  // namespace game
