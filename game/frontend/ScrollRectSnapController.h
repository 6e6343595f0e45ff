#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class FocusNavigator;
class ScrollRect;
}  // namespace ui
}  // namespace engine

namespace game {

// A horizontal list of pages that comes to rest on one page at a time: on the content of a scroll
// view, it snaps to the page nearest the middle once a drag lets go and the glide has slowed, draws
// that page at focusedElementScale and its neighbours down to unfocusedElementsScale, and steps one
// page with its buttons, the mouse wheel and a controller's shoulder buttons (while its screen's
// navigator is on top). Pages further than one from the current one are switched off.
class ScrollRectSnapController : public engine::Component {
public:
    static constexpr float kSnapBelowSpeed = 100;  // canvas units per second
    static constexpr float kButtonLockSeconds = 0.1f;
    static constexpr float kDimmedAlpha = 0.3f;
    static constexpr float kArrivedDistance = 1;  // canvas units

    float cellSizeX = 1200;  // canvas units from one page to the next
    float lerpingSpeed = 0.2f;
    float focusedElementScale = 1;
    float unfocusedElementsScale = 0.8f;
    float StartSnapPosition = 0;
    // Where the first page sits in the content (canvas units).
    engine::Vec2 firstPageOffset{};
    float buttonLockSeconds = kButtonLockSeconds;  // presses this soon after one are ignored
    // The mouse wheel, the shoulder buttons and Page Up/Down step pages.
    bool stepInput = true;
    // Pages further than this from the current one are switched off.
    int activeRadius = 1;
    std::vector<engine::Handle<engine::GameObject>> listOfCharacters;
    engine::Handle<engine::ui::ScrollRect> scroll;
    engine::Handle<engine::ui::Button> backwardButton, forwardButton;
    engine::Handle<engine::ui::FocusNavigator> navigator;
    // Called whenever the page the list rests on (or heads for) changes.
    std::function<void(int page)> onPageChanged;

    int currentCharacter = 0;
    bool lerping = false;

    // Lays the pages out along the content, one cellSizeX apart.
    void Build();
    void ForwardButtonPressed();
    void BackwardButtonPressed();
    // Heads for that page (clamped to the list).
    void GoTo(int page, bool instantly = false);
    // Heads for the page that holds the object, if one does.
    void ShowPageOf(engine::GameObject& item);
    // Opaque and pressable, or dimmed and not.
    static void SetButtonActive(engine::ui::Button& button) { SetButtonShown(button, true); }
    static void SetButtonInactive(engine::ui::Button& button) { SetButtonShown(button, false); }
    int PageCount() const { return static_cast<int>(listOfCharacters.size()); }
    float SnapPosition(int page) const { return StartSnapPosition - static_cast<float>(page) * cellSizeX; }

protected:
    void Update() override { Tick(); }
    // One frame of the list: input, drag, snap, glide, scales and buttons.
    void Tick();

private:
    float ContentX() const;
    void SetContentX(float x);
    int PageAt(float x) const;
    void SetCurrent(int page);
    void ApplyScales();
    void UpdateButtons();
    static void SetButtonShown(engine::ui::Button& button, bool active);
    bool Step(int delta);

    float target_ = 0;
    float buttonLock_ = 0;
    int reported_ = -1;
};

}  // namespace game
