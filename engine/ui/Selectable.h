#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Tints applied to a selectable's target graphic by state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the widgets a pointer works: tracks pressed, hovered and interactable, and tints its
// target graphic (the object's own graphic unless another is set).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by state; empty: the graphic on this object.
    Handle<Graphic> targetGraphic;
    // Whether keys and controllers can move the focus onto it (pointers can press it either way).
    bool navigable = true;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, enabled and on an active object.
    bool IsInteractable() const;
    // Held down by at least one pointer.
    bool isPressed() const { return pressCount_ > 0; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ApplyTint();

private:
    bool interactable_ = true;
    int pressCount_ = 0;
    bool hovered_ = false;
};

}  // namespace engine::ui
