#include "game/controls/NoBtnMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void NoBtnMask::Awake() {
    if (!maskImg) maskImg = gameObject().GetComponent<engine::ui::Image>();
}

void NoBtnMask::Update() {
    if (!maskImg) return;
    // A fresh fill restarts the count, also in the middle of one.
    if (maskImg->fillAmount() == 1) {
        isPlay = true;
        timer = 0;
    }
    if (!isPlay) return;
    timer += engine::Time::DeltaTime();
    const float left = duration > 0 ? std::max(0.0f, 1 - timer / duration) : 0;
    maskImg->SetFillAmount(left);
    if (left == 0) isPlay = false;
}

}  // namespace game
