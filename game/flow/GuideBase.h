#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace game {

class MaskMaterial;

enum class GuideType : int { Rect = 0, Circle = 1 };
enum class TranslateType : int { Direct = 0, Slow = 1 };

// A hole of the tutorial's mask cut around a target control: where its centre goes (at once or
// moving there over a time), in the canvas's own units. The shapes size the hole.
class GuideBase : public engine::Component {
public:
    static constexpr float kNoTarget = 2000;  // canvas units: the corners without a target

    MaskMaterial* material = nullptr;
    engine::Vec3 center;
    engine::Handle<engine::ui::RectTransform> target;
    std::array<engine::Vec3, 4> targetCorners{};  // bottom-left, top-left, top-right, bottom-right
    float scaleTimer = 0;
    float scaleTime = 0;
    bool isScaling = false;
    engine::Vec3 startCenter;
    float centerTimer = 0;
    float centerTime = 0;
    bool isMoving = false;

    virtual void Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, TranslateType translateType,
                       float time);
    virtual void Guide(engine::ui::Canvas&, engine::ui::RectTransform*, float /*scale*/, float /*time*/, TranslateType,
                       float /*moveTime*/) {}
    // The material's "_Center", or zero without a material.
    engine::Vec3 Center() const;

    // A world (screen) point in the canvas's own units.
    static engine::Vec2 WorldToScreenPoint(engine::ui::Canvas& canvas, engine::Vec3 world);

protected:
    void Update() override;
    // The half extents of the target from the corners: x half the width, y half the height.
    engine::Vec2 HalfSize() const;
};

}  // namespace game
