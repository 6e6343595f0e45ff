#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace game {

class GuideController;

// The tutorial's pause: the game stands still under the mask with a hole over one control until
// that control is pressed (the control, or the level's trigger, closes the panel and lets time
// run again).
class GuidePanel : public engine::Component {
public:
    // The revealed control grows while it is taught; the hole is cut round it as it has grown.
    static constexpr float kShownScale = 1.3f;

    engine::Handle<GuideController> guideController;
    engine::Handle<engine::ui::Canvas> canvas;
    engine::Handle<engine::ui::RectTransform> showBtn;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
