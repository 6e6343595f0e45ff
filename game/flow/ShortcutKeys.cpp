/*
 * Polls the keyboard and the controller each frame and turns a shortcut into a press of an
 * on-screen button, so the button's own click handlers do the work. Restart is looked at before
 * pause, and one frame runs at most one of them. Only when no restart button takes the press does
 * the restart go straight to UIManager.
 */
#include "game/flow/ShortcutKeys.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/flow/UIManager.h"
#include "game/frontend/RatePanel.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

using engine::Input;

bool ShortcutKeys::Press(const engine::Handle<engine::ui::Button>& button) {
    if (!button || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
}

void ShortcutKeys::Update() {
    if (Input::GetKeyDown(kRestartKey) || Input::Controllers().GetButtonDown(kRestartPad)) {
        Restart();
    } else if (Input::GetKeyDown(kPauseKey) || Input::Controllers().GetButtonDown(kPausePad)) {
        TogglePause();
    }
}

void ShortcutKeys::Restart() {
    for (const auto& button : restartButtons) {
        if (Press(button)) return;
    }
    if (!uiManager) return;
    // The level just ridden, even where its win already opened the next one.
    engine::Prefs::SetInt("CurrentLevel", GlobalValuesManager::currentLevel);
    uiManager->Restart(kRestartEvent);
}

void ShortcutKeys::TogglePause() {
    if (ratePanel && ratePanel->HoldsKeys()) return;
    // Resume is tried first, and pause only if resume could not be pressed, so one key press never
    // does both.
    if (!Press(resumeButton)) Press(pauseButton);
}

}  // namespace game
