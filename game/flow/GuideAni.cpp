/*
 * Glides the hand to a stored end point and, when the tween completes, enables the component that
 * makes it tap.
 */
#include "game/flow/GuideAni.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace game {

void GuideAni::Start() {
    if (!endPosTr) return;
    const engine::Vec3 end = endPosTr->transform().localPosition();
    endPos = {end.x, end.y};
    engine::Handle<GuideAni> self(this);
    engine::Tweens::LocalMove(transform(), {endPos.x, endPos.y, 0}, kGlideSeconds).SetUpdate(true).OnComplete([self] {
        if (self) self->ChangeAni();
    });
}

void GuideAni::ChangeAni() {
    if (aniMator) aniMator->SetEnabled(true);
}

void GuideTap::Update() {
    phase_ = std::fmod(phase_ + engine::Time::UnscaledDeltaTime() / kPeriod, 1.0f);
    // The cosine takes s from 1 at phase 0 to 0.85 at phase 0.5 and back, so the wrap at 1 shows
    // no jump.
    const float s = 1 - kDepth * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * phase_));
    transform().SetLocalScale({s, s, 1});
}

}  // namespace game
