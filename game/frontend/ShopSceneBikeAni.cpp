/*
 * Scales a bike model up and back while its animator is enabled. AddTo prepares the model with the
 * animator off; enabling it makes Update start the pop and schedule DisableAni, which ends it.
 */
#include "game/frontend/ShopSceneBikeAni.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

engine::Animator& ShopSceneBikeAni::AddTo(engine::GameObject& model) {
    auto& animator = model.AddComponent<engine::Animator>();
    engine::Animator::State unlock;
    unlock.name = kUnlockState;
    unlock.length = kAniSeconds;
    animator.AddState(std::move(unlock));
    animator.SetEnabled(false);
    model.AddComponent<ShopSceneBikeAni>();
    return animator;
}

void ShopSceneBikeAni::Start() { unlockBikeAni = gameObject().GetComponent<engine::Animator>(); }

void ShopSceneBikeAni::Update() {
    if (!unlockBikeAni || !unlockBikeAni->enabled()) return;
    // closeAni lets the switch-off be scheduled once rather than on each frame.
    if (!closeAni) {
        closeAni = true;
        Invoke("DisableAni", kAniSeconds, [this] { DisableAni(); });
    }
    const float t = std::clamp(unlockBikeAni->stateTime() / kAniSeconds, 0.f, 1.f);
    // Half a sine wave: at 0.7 s t is 0.5 and the scale 1.35, at 1.4 s it is back to 1. Without
    // the clamp a late frame would shrink the model below its size.
    const float s = 1 + kPopScale * std::sin(std::numbers::pi_v<float> * t);
    transform().SetLocalScale({s, s, 1});
}

void ShopSceneBikeAni::DisableAni() {
    if (unlockBikeAni) unlockBikeAni->SetEnabled(false);
    transform().SetLocalScale({1, 1, 1});
}

}  // namespace game
