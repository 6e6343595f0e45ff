#include "game/track/hazards/WarnSignRedLight.h"

#include "engine/core/GameObject.h"
#include "engine/render/Drawable.h"

namespace game {

void WarnSignRedLight::OnEnable() {
    CancelInvoke("Blink");
    lit_ = true;
    InvokeRepeating("Blink", kFirstSeconds, kBlinkSeconds, [this] { Blink(); });
}

void WarnSignRedLight::Blink() {
    // The timer runs on while the sign is hidden; the lamp only changes where it can be seen.
    if (!gameObject().activeInHierarchy() || !uiImage) return;
    lit_ = !lit_;
    uiImage->color = uiImage->color.WithAlpha(lit_ ? 1.0f : 0.0f);
}

}  // namespace game
