/*
 * Turns a target's world corners into canvas units, takes the hole's centre from them and writes
 * it to the controller's material, at once or bit by bit in later updates. Guide also fills the
 * corners that HalfSize reads, so a shape has to call it before sizing its hole. The scale timer
 * is only counted here; no size is written from it.
 */
#include "game/flow/GuideBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GuideController.h"
#include "game/flow/MaskMaterial.h"

namespace game {

using engine::Vec3;

engine::Vec2 GuideBase::WorldToScreenPoint(engine::ui::Canvas& canvas, Vec3 world) {
    engine::Vec2 local;
    canvas.rectTransform().ScreenPointToLocalPoint(world.xy(), local);
    return local;
}

void GuideBase::Guide(engine::ui::Canvas& canvas, engine::ui::RectTransform* guideTarget, TranslateType translateType,
                      float time) {
    auto* controller = gameObject().GetComponent<GuideController>();
    // Fetched on each call, because the controller picks the material by the shape set at that
    // moment.
    material = controller ? controller->Material() : nullptr;
    target = guideTarget;
    if (!guideTarget) {
        center = {};
        targetCorners = {Vec3{-kNoTarget, -kNoTarget, 0}, Vec3{-kNoTarget, kNoTarget, 0}, Vec3{kNoTarget, kNoTarget, 0},
                         Vec3{kNoTarget, -kNoTarget, 0}};
        return;
    }
    const std::array<Vec3, 4> world = guideTarget->GetWorldCorners();
    for (size_t i = 0; i < world.size(); ++i) {
        const engine::Vec2 p = WorldToScreenPoint(canvas, world[i]);
        targetCorners[i] = {p.x, p.y, 0};
    }
    const Vec3& c0 = targetCorners[0];
    // Corner 3 shares the bottom edge with corner 0, and corner 1 the left edge: x values of 100
    // and 300 give a centre of 200.
    center = {c0.x + (targetCorners[3].x - c0.x) * 0.5f, c0.y + (targetCorners[1].y - c0.y) * 0.5f, center.z};
    if (translateType == TranslateType::Direct) {
        if (material) material->SetVector(MaskMaterial::kCenter, center);
    } else {
        // Starts from the centre the material holds now, so a new target given in mid-move carries
        // on without a jump.
        startCenter = Center();
        centerTimer = 0;
        centerTime = time;
        isMoving = true;
    }
}

engine::Vec2 GuideBase::HalfSize() const {
    return {(targetCorners[3].x - targetCorners[0].x) * 0.5f, (targetCorners[1].y - targetCorners[0].y) * 0.5f};
}

Vec3 GuideBase::Center() const { return material ? material->GetVector(MaskMaterial::kCenter) : Vec3{}; }

void GuideBase::Update() {
    const float dt = engine::Time::DeltaTime();
    if (isScaling) {
        // Both timers are fractions of the whole, not seconds: with a time of 0.5, a frame of 0.1
        // s adds 0.2. A time of zero adds 1 and finishes in this frame, without a division by
        // zero.
        scaleTimer += scaleTime > 0 ? dt / scaleTime : 1;
        if (scaleTimer >= 1) {
            scaleTimer = 0;
            isScaling = false;
        }
    }
    if (isMoving) {
        centerTimer += centerTime > 0 ? dt / centerTime : 1;
        const float t = std::clamp(centerTimer, 0.0f, 1.0f);
        if (material) material->SetVector(MaskMaterial::kCenter, startCenter + (center - startCenter) * t);
        if (centerTimer >= 1) {
            centerTimer = 0;
            isMoving = false;
        }
    }
}

}  // namespace game
