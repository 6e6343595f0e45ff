/*
 * Sizes a rectangular hole from the corners the base class has measured. The scaled Guide runs the
 * plain one first, then starts the timer that the base Update advances and this Update reads.
 */
#include "game/flow/RectGuide.h"

#include <algorithm>

#include "game/flow/MaskMaterial.h"

namespace game {

void RectGuide::Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, TranslateType translateType,
                      float time) {
    // Sets the material and the corners that the lines below depend on.
    GuideBase::Guide(canvas, guideTarget, translateType, time);
    const engine::Vec2 half = HalfSize();
    width = half.x;
    height = half.y;
    if (material) {
        // width is a half extent and the slider takes the full one: a half of 60 is written as
        // 120.
        material->SetFloat(MaskMaterial::kSliderX, width * 2);
        material->SetFloat(MaskMaterial::kSliderY, height * 2);
    }
}

void RectGuide::Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, float scale, float time,
                      TranslateType translateType, float moveTime) {
    // moveTime drives the centre and time the scaling, on separate timers. This call also sets
    // width and height, which are multiplied next: 60 with a scale of 3 gives 180.
    Guide(canvas, guideTarget, translateType, moveTime);
    scaleWidth = width * scale;
    scaleHeight = height * scale;
    scaleTime = time;
    scaleTimer = 0;
    isScaling = true;
}

void RectGuide::Update() {
    GuideBase::Update();
    if (!isScaling || !material) return;
    const float t = std::clamp(scaleTimer, 0.0f, 1.0f);
    material->SetFloat(MaskMaterial::kSliderX, scaleWidth + (width - scaleWidth) * t);
    material->SetFloat(MaskMaterial::kSliderY, scaleHeight + (height - scaleHeight) * t);
}

}  // namespace game
