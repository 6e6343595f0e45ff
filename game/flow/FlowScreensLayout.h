#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct FlowScreenOptions {
    // The home buttons lead to the front end's menus; without them they stay hidden.
    bool homeButtons = false;
};

// The ride's flow on the ride canvas ("Canvas", with its "InputPanel" built): the flow controller
// `UIManager` on the canvas, the message pop-ups, the win banner ("WinAni"), the crash picture
// ("LoseAni"), the revive offer ("RevivePanel"), the loss screen ("GameOverPanel"), the time-out
// screen ("TimeOverPanel"), the pause screen ("StopPanel"), the reward screens, the tutorial's
// guide panels, the keys that restart and pause, the restart button and the level badge beside
// the pause button, and the snapshot camera "ScreenShotCamera" at the scene's root. Every screen
// waits hidden; each has its body "bk" and its buttons by name (see the .cpp).
void BuildFlowScreens(engine::GameObject& canvas, const FlowScreenOptions& options);

}  // namespace game
