#pragma once

#include "game/flow/GuideBase.h"

namespace game {

// A round hole through the corners of its target (half its diagonal), optionally shrinking onto
// it from a larger one.
class CircleGuide : public GuideBase {
public:
    float r = 0;  // canvas units
    float scaleR = 0;

    void Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, TranslateType translateType,
               float time) override;
    void Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, float scale, float time,
               TranslateType translateType, float moveTime) override;

protected:
    void Update() override;
};

}  // namespace game
