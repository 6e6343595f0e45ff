#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace game {

class RatePanel;
class UIManager;

// The desktop's shortcuts, on the ride canvas: R (and a controller's Back) restarts the level at
// once whatever is up; Esc (and a controller's Start) pauses and resumes. They press the
// on-screen buttons a player would press, so every rule of those buttons holds; where no restart
// button is up (the win, the reward screens, the revive offer), the restart itself runs.
class ShortcutKeys : public engine::Component {
public:
    static constexpr const char* kRestartKey = "r";
    static constexpr const char* kPauseKey = "escape";
    static constexpr const char* kRestartPad = "back";
    static constexpr const char* kPausePad = "start";
    static constexpr const char* kRestartEvent = "快捷键-重新开始";

    // The restart buttons, the first one that can be pressed wins.
    std::vector<engine::Handle<engine::ui::Button>> restartButtons;
    engine::Handle<engine::ui::Button> pauseButton;   // the ride's pause button
    engine::Handle<engine::ui::Button> resumeButton;  // the pause screen's
    engine::Handle<UIManager> uiManager;
    // While the rate-us card holds the game, Esc is its back key, not the pause.
    engine::Handle<RatePanel> ratePanel;

    void Restart();
    void TogglePause();

    // Presses a button as a click would, if it is up and can be pressed.
    static bool Press(const engine::Handle<engine::ui::Button>& button);

protected:
    void Update() override;
};

}  // namespace game
