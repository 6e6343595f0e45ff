#include "game/frontend/PictureShow.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/state/ScreenFlowHelpers.h"

namespace game {

void PictureShow::Awake() { restScale_ = transform().localScale(); }

void PictureShow::OnEnable() {
    const int showing = ++showing_;
    engine::Tweens::Scale(transform(), kGrownScale, kGrowSeconds).SetUpdate(unscaledTime);
    // The highlight waits on the same clock as the growth, so it never shows before the picture is grown.
    engine::Handle<PictureShow> self(this);
    engine::Tweens::ToInt([] { return 0; }, [](int) {}, 0, kDingDelay, Token())
        .SetUpdate(unscaledTime)
        .OnComplete([self, showing] {
            if (self && self->showing_ == showing && self->isActiveAndEnabled()) SetShown(self->Ding, true);
        });
}

void PictureShow::OnDisable() {
    // Shown again from the start: small, the highlight off.
    ++showing_;
    engine::Tweens::Kill(gameObject());
    transform().SetLocalScale(restScale_);
    SetShown(Ding, false);
}

}  // namespace game
