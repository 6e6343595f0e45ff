/*
 * Sets the hole's shape, hands the target to the matching shape component, and on each LateUpdate
 * turns the centre and size in the material into a screen rectangle for the mask. The shape and
 * the drawing meet only in the material that Material() returns, so both have to see the same
 * guideType.
 */
#include "game/flow/GuideController.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/CircleGuide.h"
#include "game/flow/RectGuide.h"

namespace game {

void GuideController::Awake() {
    mask = gameObject().GetComponent<engine::ui::CutoutMask>();
    // The lookup of the shapes comes after this, so a missing mask stops the set-up before they
    // are set.
    if (!mask) throw std::runtime_error(kNoMaskError);
    circleGuide = gameObject().GetComponent<CircleGuide>();
    rectGuide = gameObject().GetComponent<RectGuide>();
}

void GuideController::Guide(engine::ui::RectTransform* guideTarget, GuideType type) {
    target = guideTarget;
    guideType = type;
    if (mask)
        mask->holeShape = type == GuideType::Circle ? engine::ui::CutoutMask::HoleShape::Circle
                                                    : engine::ui::CutoutMask::HoleShape::Rectangle;
}

void GuideController::Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, GuideType type,
                            TranslateType translateType, float time) {
    engine::Log::Info(std::string("target") + (guideTarget ? guideTarget->gameObject().name() : std::string("null")));
    // Has to come before the shape's Guide, which asks Material() for its material and would
    // otherwise get the one of the previous shape.
    Guide(guideTarget, type);
    if (type == GuideType::Circle && circleGuide) {
        circleGuide->Guide(canvas, guideTarget, translateType, time);
    } else if (type == GuideType::Rect && rectGuide) {
        rectGuide->Guide(canvas, guideTarget, translateType, time);
    }
}

void GuideController::Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, GuideType type,
                            float scale, float time, TranslateType translateType, float moveTime) {
    Guide(guideTarget, type);
    if (type == GuideType::Circle && circleGuide) {
        circleGuide->Guide(canvas, guideTarget, scale, time, translateType, moveTime);
    } else if (type == GuideType::Rect && rectGuide) {
        rectGuide->Guide(canvas, guideTarget, scale, time, translateType, moveTime);
    }
}

bool GuideController::IsRaycastLocationValid(engine::Vec2 screenPoint) const {
    if (!target) return false;
    // Tested against the target's own rectangle and not the drawn hole, so a hole that is still
    // moving doesn't change what can be pressed.
    return !target->ScreenRect().Contains(screenPoint);
}

engine::Vec3 GuideController::Center() const {
    if (guideType != GuideType::Rect) return circleGuide ? circleGuide->Center() : engine::Vec3{};
    return rectGuide ? rectGuide->Center() : engine::Vec3{};
}

void GuideController::LateUpdate() {
    if (!mask) return;
    engine::ui::Canvas* canvas = mask->canvas();
    // Without a target or canvas there is nothing to place, so the old hole is removed and not
    // left where it was.
    if (!target || !canvas) {
        mask->ClearHole();
        return;
    }
    const MaskMaterial& material = *Material();
    const engine::Vec3 c = material.GetVector(MaskMaterial::kCenter);
    // The rectangle's sliders hold a full width and height and are halved, so 200 gives 100; the
    // circle's slider is a radius and is used as it is.
    const engine::Vec2 half =
        guideType == GuideType::Rect
            ? engine::Vec2{material.GetFloat(MaskMaterial::kSliderX) / 2, material.GetFloat(MaskMaterial::kSliderY) / 2}
            : engine::Vec2{material.GetFloat(MaskMaterial::kSlider), material.GetFloat(MaskMaterial::kSlider)};
    engine::ui::RectTransform& space = canvas->rectTransform();
    // Converting two opposite corners carries the canvas's scale into the hole's size as well as
    // its position.
    const engine::Vec2 lo = space.LocalPointToScreenPoint({c.x - half.x, c.y - half.y});
    const engine::Vec2 hi = space.LocalPointToScreenPoint({c.x + half.x, c.y + half.y});
    mask->SetHole(engine::ui::Rect::MinMax(lo.x, lo.y, hi.x, hi.y));
}

}  // namespace game
