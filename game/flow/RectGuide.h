#pragma once

#include "game/flow/GuideBase.h"

namespace game {

// A rectangular hole the size of its target, optionally shrinking onto it from a larger one.
class RectGuide : public GuideBase {
public:
    float width = 0;  // half extents of the target, canvas units
    float height = 0;
    float scaleWidth = 0;
    float scaleHeight = 0;

    void Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, TranslateType translateType,
               float time) override;
    void Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, float scale, float time,
               TranslateType translateType, float moveTime) override;

protected:
    void Update() override;
};

}  // namespace game
