/*
 * Holds a horizontal strip of pages on one page by moving the x of its own object's RectTransform:
 * page 0 rests at StartSnapPosition and each later page one cellSizeX lower. Tick takes step input
 * first, then follows a drag or free glide, or heads for a snap point through GoTo, and last
 * refreshes scales and buttons. currentCharacter is the state they share, and SetCurrent clamps
 * and reports it. listOfCharacters has to be filled before Build.
 */
#include "game/frontend/ScrollRectSnapController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/audio/MusicManager.h"

namespace game {

using engine::ui::RectTransform;

void ScrollRectSnapController::Build() {
    for (int i = 0; i < PageCount(); ++i) {
        if (!listOfCharacters[static_cast<size_t>(i)]) continue;
        if (auto* box = listOfCharacters[static_cast<size_t>(i)]->GetComponent<RectTransform>())
            box->SetAnchoredPosition(firstPageOffset + engine::Vec2{static_cast<float>(i) * cellSizeX, 0});
    }
    // Jumps without a glide and, because reported_ starts at -1, makes the first report even for
    // page 0.
    GoTo(currentCharacter, true);
}

float ScrollRectSnapController::ContentX() const {
    const auto* box = gameObject().GetComponent<RectTransform>();
    return box ? box->anchoredPosition().x : 0;
}

void ScrollRectSnapController::SetContentX(float x) {
    if (auto* box = gameObject().GetComponent<RectTransform>())
        box->SetAnchoredPosition({x, box->anchoredPosition().y});
}

int ScrollRectSnapController::PageAt(float x) const {
    if (PageCount() == 0) return 0;
    // Inverts SnapPosition and rounds to the nearest page: with a start of 0 and cells of 230, x =
    // -500 gives 2.17, so page 2. cellSizeX must not be zero.
    const int page = static_cast<int>(std::lround((StartSnapPosition - x) / cellSizeX));
    return std::clamp(page, 0, PageCount() - 1);
}

void ScrollRectSnapController::SetCurrent(int page) {
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs its bounds in
    // order.
    currentCharacter = std::clamp(page, 0, std::max(0, PageCount() - 1));
    if (currentCharacter != reported_) {
        // Stored before the callback runs, so a handler that asks for the same page again does not
        // cause a second report.
        reported_ = currentCharacter;
        if (onPageChanged) onPageChanged(currentCharacter);
    }
}

void ScrollRectSnapController::GoTo(int page, bool instantly) {
    SetCurrent(page);
    target_ = SnapPosition(currentCharacter);
    lerping = true;
    if (instantly) {
        SetContentX(target_);
        lerping = false;
        if (scroll) scroll->StopMovement();
    }
    ApplyScales();
    UpdateButtons();
}

void ScrollRectSnapController::ShowPageOf(engine::GameObject& item) {
    for (int i = 0; i < PageCount(); ++i) {
        engine::GameObject* page = listOfCharacters[static_cast<size_t>(i)].Get();
        // Climbs from the item through its ancestors, so a button nested inside a page counts as
        // that page.
        for (engine::Transform* t = &item.transform(); page && t; t = t->parent()) {
            if (t == &page->transform()) {
                if (i != currentCharacter) GoTo(i);
                return;
            }
        }
    }
}

bool ScrollRectSnapController::Step(int delta) {
    if (buttonLock_ > 0) return false;
    const int next = currentCharacter + delta;
    if (next < 0 || next >= PageCount()) return false;
    if (MusicManager::instance) MusicManager::instance->PlayClickSound();
    // Set only for a step that is taken: a press past either end of the list neither clicks nor
    // locks.
    buttonLock_ = buttonLockSeconds;
    GoTo(next);
    return true;
}

void ScrollRectSnapController::ForwardButtonPressed() { Step(1); }
void ScrollRectSnapController::BackwardButtonPressed() { Step(-1); }

void ScrollRectSnapController::Tick() {
    buttonLock_ = std::max(0.f, buttonLock_ - engine::Time::UnscaledDeltaTime());
    const bool onTop = !navigator || engine::ui::FocusNavigator::Top() == navigator.Get();
    if (stepInput && onTop) {
        const engine::InputState& input = engine::Engine::Current().input();
        const engine::Vec2 wheel = input.wheel();
        // The larger axis wins and y is negated: a wheel of {0, -1} gives 1 and steps forward, {0,
        // 1} steps back.
        const float notches = std::abs(wheel.x) > std::abs(wheel.y) ? wheel.x : -wheel.y;
        if (notches > 0 || input.controllers().GetButtonDown("rightshoulder") || input.GetKeyDown("page down")) {
            Step(1);
        } else if (notches < 0 || input.controllers().GetButtonDown("leftshoulder") || input.GetKeyDown("page up")) {
            Step(-1);
        }
    }

    const bool holding = scroll && scroll->isDragging();
    if (holding) {
        lerping = false;
        SetCurrent(PageAt(ContentX()));
    } else if (!lerping && (!scroll || std::abs(scroll->velocity().x) < kSnapBelowSpeed)) {
        // Once the content rests on its snap point this still runs each Tick, and the glide below
        // ends at once.
        GoTo(PageAt(ContentX()));
    } else if (!lerping) {
        SetCurrent(PageAt(ContentX()));
    }
    if (lerping) {
        const float x = ContentX();
        // Closes a fraction of the gap per call: at 0.2 a gap of 230 shrinks to 184, then to
        // 147.2.
        const float next = x + (target_ - x) * std::clamp(lerpingSpeed, 0.f, 1.f);
        if (std::abs(target_ - next) < kArrivedDistance) {
            SetContentX(target_);
            if (scroll) scroll->StopMovement();
            lerping = false;
        } else {
            SetContentX(next);
            if (scroll) scroll->StopMovement();
        }
    }
    ApplyScales();
    UpdateButtons();
}

void ScrollRectSnapController::ApplyScales() {
    const float x = ContentX();
    const float f = focusedElementScale, u = unfocusedElementsScale;
    for (int i = 0; i < PageCount(); ++i) {
        engine::GameObject* page = listOfCharacters[static_cast<size_t>(i)].Get();
        if (!page) continue;
        const bool near = std::abs(i - currentCharacter) <= activeRadius;
        if (page->activeSelf() != near) page->SetActive(near);
        if (!near) continue;
        // Full size on its snap point, down to the unfocused size one page away.
        const float away = std::min(1.f, std::abs(SnapPosition(i) - x) / cellSizeX);
        // With sizes 1 and 0.85, a page half a cell from its snap point gets 1 - 0.15 × 0.5 =
        // 0.925.
        const float s = f + (u - f) * away;
        page->transform().SetLocalScale({s, s, 1});
    }
}

void ScrollRectSnapController::SetButtonShown(engine::ui::Button& button, bool active) {
    button.SetInteractable(active);
    // Only the alpha: the buttons keep the colours of their art.
    if (auto* graphic = button.gameObject().GetComponent<engine::ui::Graphic>())
        graphic->color.a = active ? 1.f : kDimmedAlpha;
}

void ScrollRectSnapController::UpdateButtons() {
    // An empty list dims both buttons, since 0 is not below -1.
    if (forwardButton) SetButtonShown(*forwardButton, currentCharacter < PageCount() - 1);
    if (backwardButton) SetButtonShown(*backwardButton, currentCharacter > 0);
}

}  // namespace game
