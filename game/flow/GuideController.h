#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "game/flow/GuideBase.h"
#include "game/flow/MaskMaterial.h"

namespace engine::ui {
class CutoutMask;
}

namespace game {

class CircleGuide;
class RectGuide;

// The tutorial's mask: a dark layer over the screen with a hole cut around one control, so that
// only that control can be pressed. It chooses the hole's shape, lets the shape place it, and
// draws the hole where the shape's material says.
class GuideController : public engine::Component, public engine::ui::ICanvasRaycastFilter {
public:
    static constexpr const char* kNoMaskError = "mask 初始化失败!";

    engine::Handle<CircleGuide> circleGuide;
    engine::Handle<RectGuide> rectGuide;
    MaskMaterial rectMat, circleMat;
    engine::Handle<engine::ui::CutoutMask> mask;
    engine::Handle<engine::ui::RectTransform> target;
    GuideType guideType = GuideType::Rect;

    void Guide(engine::ui::RectTransform* guideTarget, GuideType type);
    void Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, GuideType type,
               TranslateType translateType, float time);
    void Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, GuideType type, float scale,
               float time, TranslateType translateType, float moveTime);

    // Takes the touch (true) outside the target's rectangle; with no target it takes nothing.
    bool IsRaycastLocationValid(engine::Vec2 screenPoint) const override;
    // The hole's centre as the shape in use has it.
    engine::Vec3 Center() const;
    // The material the mask draws with now, by the shape in use.
    MaskMaterial* Material() { return guideType == GuideType::Rect ? &rectMat : &circleMat; }

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace game
