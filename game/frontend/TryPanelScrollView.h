#pragma once

#include "game/frontend/ScrollRectSnapController.h"

namespace game {

// The skin-trial screen's carousel: a snapping list of its content's children with fixed settings
// (pages 700 × 650, laid out rightwards and downwards from the content's origin, kept at full
// scale), run after the frame's other work and stepped by no buttons of its own.
class TryPanelScrollView : public ScrollRectSnapController {
public:
    static constexpr float kTryButtonLockSeconds = 0.4f;

    float cellSizeY = 650;
    float newLerpPositionY = 325;  // content y while it snaps
    bool useIndicators = false;

    TryPanelScrollView() { ApplyDefaults(); }

    // Indicators only change with useIndicators.
    void SetIndicatorActive(engine::GameObject& indicator) const;
    void SetIndicatorInactive(engine::GameObject& indicator) const;

protected:
    // Takes the content's children as its pages, with its own settings over the layout's.
    void Awake() override;
    // The list's frame runs in LateUpdate instead.
    void Update() override {}
    void LateUpdate() override { Tick(); }

private:
    void ApplyDefaults();
};

}  // namespace game
