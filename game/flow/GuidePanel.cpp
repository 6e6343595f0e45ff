/*
 * Stops time whenever the panel is enabled, and on Awake points the mask at the control being
 * taught.
 */
#include "game/flow/GuidePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GuideController.h"

namespace game {

void GuidePanel::Awake() {
    if (!guideController || !canvas) return;
    // Has to come before Guide, which measures the corners at once and would otherwise fit the
    // hole to the smaller control.
    if (showBtn) showBtn->transform().SetLocalScale({kShownScale, kShownScale, kShownScale});
    guideController->Guide(*canvas, showBtn.Get(), GuideType::Rect, TranslateType::Direct, 1);
}

void GuidePanel::OnEnable() { engine::Time::SetTimeScale(0); }

}  // namespace game
