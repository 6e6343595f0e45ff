/*
 * Sets up the skin-trial carousel by fixing its settings, collecting its pages and finding its
 * scroll view before the base class builds the list.
 */
#include "game/frontend/TryPanelScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

// Runs in the constructor and again in Awake, so values assigned in between are overwritten.
void TryPanelScrollView::ApplyDefaults() {
    lerpingSpeed = 0.1f;
    focusedElementScale = 1;
    unfocusedElementsScale = 1;
    cellSizeX = 700;
    cellSizeY = 650;
    newLerpPositionY = 325;
    StartSnapPosition = -350;
    buttonLockSeconds = kTryButtonLockSeconds;
    stepInput = false;
}

void TryPanelScrollView::Awake() {
    ApplyDefaults();
    // As a one-row grid anchored at its top-left: the first page's middle half a page in and down.
    firstPageOffset = {cellSizeX / 2, -cellSizeY / 2};
    listOfCharacters.clear();
    for (engine::Transform* child : transform().children()) listOfCharacters.emplace_back(&child->gameObject());
    // Climbs to the nearest ancestor with a ScrollRect, unless scroll is already set.
    for (engine::Transform* up = transform().parent(); up && !scroll; up = up->parent())
        scroll = up->gameObject().GetComponent<engine::ui::ScrollRect>();
    if (auto* box = gameObject().GetComponent<engine::ui::RectTransform>())
        box->SetAnchoredPosition({box->anchoredPosition().x, newLerpPositionY});
    // Comes last, once pages, offset and scroll view are in place.
    Build();
}

void TryPanelScrollView::SetIndicatorActive(engine::GameObject& indicator) const {
    if (useIndicators) indicator.SetActive(true);
}

void TryPanelScrollView::SetIndicatorInactive(engine::GameObject& indicator) const {
    if (useIndicators) indicator.SetActive(false);
}

}  // namespace game
