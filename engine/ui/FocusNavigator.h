#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Selectable;

// The ring drawn round the focused widget.
class FocusRing : public Graphic {
public:
    float thickness = 8;  // canvas units
    float margin = 10;    // canvas units outside the widget's box

    void PopulateMesh(UiMesh& mesh) override;
};

// Keys and game controllers on a screen: the arrows, the d-pad and the left stick move a visible
// focus to the nearest interactable widget under this object in that direction, Enter, Space and A
// press it, Esc and B call onBack. Of the navigators up at once, the one enabled last (the screen
// on top) takes the input; the ring shows only on that one.
class FocusNavigator : public Component {
public:
    static constexpr float kStickDeadZone = 0.5f;       // share of the stick's travel
    static constexpr float kStickRepeatSeconds = 0.3f;  // unscaled, while the stick is held

    // Focused when the screen opens, if it can be; else the first widget that can.
    Handle<Selectable> first;
    Color ringColor = Color::Bytes(255, 220, 90);
    UiEvent<> onBack;
    // After every move of the focus (the screen may scroll the widget into view).
    UiEvent<Selectable*> onFocusChanged;

    Selectable* focused() const { return focused_.Get(); }
    void Focus(Selectable* target);
    // Moves the focus toward that screen direction; false when nothing lies that way.
    bool Move(Vec2 direction);
    // Presses the focused widget as a click would.
    bool Submit();
    // The navigator that takes the input now, if any.
    static FocusNavigator* Top();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    Selectable* FirstCandidate() const;
    void ShowRing(bool shown);

    Handle<Selectable> focused_;
    Handle<GameObject> ring_;
    std::uint64_t enabledOrder_ = 0;
    std::int64_t enabledFrame_ = -1;
    float stickWait_ = 0;
};

}  // namespace engine::ui
