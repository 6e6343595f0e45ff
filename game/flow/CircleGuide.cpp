/*
 * Sizes a round hole by writing its radius to the mask material; the base class handles the target
 * first, because the radius comes from its HalfSize().
 */
#include "game/flow/CircleGuide.h"

#include <algorithm>
#include <cmath>

#include "game/flow/MaskMaterial.h"

namespace game {

void CircleGuide::Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, TranslateType translateType,
                        float time) {
    GuideBase::Guide(canvas, guideTarget, translateType, time);
    const engine::Vec2 half = HalfSize();
    r = std::sqrt(half.x * half.x + half.y * half.y);
    if (material) material->SetFloat(MaskMaterial::kSlider, r);
}

void CircleGuide::Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, float scale, float time,
                        TranslateType translateType, float moveTime) {
    // Must run first: it sets r, which scaleR multiplies.
    Guide(canvas, guideTarget, translateType, moveTime);
    scaleR = r * scale;
    if (material) material->SetFloat(MaskMaterial::kSlider, scaleR);
    scaleTime = time;
    isScaling = true;
    scaleTimer = 0;
}

void CircleGuide::Update() {
    GuideBase::Update();
    if (!isScaling || !material) return;
    // With r 100 and scaleR 300, a timer of 0.25 gives 250; from 1 on the clamp holds r.
    material->SetFloat(MaskMaterial::kSlider, scaleR + (r - scaleR) * std::clamp(scaleTimer, 0.0f, 1.0f));
}

}  // namespace game
