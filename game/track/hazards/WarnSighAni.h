#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

// The chase warning on the controls panel ("Canvas/InputPanel/WarnSign"): slides in from the left
// when a chaser sets off and out when the stretch ends or the panel hides. x is in canvas units.
class WarnSighAni : public engine::Component {
public:
    static constexpr float kShownX = 150;
    static constexpr float kBattleShownX = 450;  // clear of the battle ranking
    static constexpr float kHiddenX = -280;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kQuickSlideSeconds = 0.01f;
    static constexpr float kRetrySeconds = 0.1f;

    bool hasMove = false;   // shown
    bool isMoving = false;  // sliding in
    engine::Handle<engine::SkeletonAnimation> skeletonGraphic;
    engine::Handle<engine::GameObject> orignialTR;

    void Show();
    void Hide();
    void HideOnInput();
};

// The sign "WarnSign" under the controls panel, hidden off the left edge, with its picture and red
// lamp drawn in front of the ride camera.
WarnSighAni& BuildWarnSign(engine::Transform& inputPanel, engine::GameObject& camera);

}  // namespace game
