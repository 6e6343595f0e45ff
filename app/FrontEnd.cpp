/*
 * Brings the front end up, through the loading screen or straight into its scene when a screen is
 * named. The headless run steps frames until OpenScreen finds the menu, then lets the screen
 * settle.
 */
#include "app/FrontEnd.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/frontend/FrontEndLayout.h"
#include "game/frontend/NewMainPanel.h"
#include "scenes/Scenes.h"

namespace app {
namespace {

// Long enough for a screen's slide and its first coin counts.
constexpr float kSettleSeconds = 1.5f;
// The front end is up within a few frames of its load.
constexpr int kMaxFramesToOpen = 30;

}  // namespace

void StartFrontEnd(engine::Engine& engine, const Options& options) {
    if (options.screen) {
        engine.LoadScene(scenes::kFrontEndScene);
        return;
    }
    game::BuildLoadingScreen();
}

// False means only that the menu does not exist yet, so try again after another frame. An unknown
// name is logged and still returns true, as retrying would not help.
bool OpenScreen(std::string_view screen) {
    game::NewMainPanel* menu = game::NewMainPanel::Find();
    if (!menu) return false;
    if (!menu->Open(screen)) engine::Log::Error(engine::Log::Cat("no front-end screen '", screen, "'"));
    return true;
}

// Needs options.screen to be set.
int RunHeadlessScreen(engine::Engine& engine, const Options& options) {
    StartFrontEnd(engine, options);
    bool opened = false;
    for (int i = 0; i < kMaxFramesToOpen && !opened; ++i) {
        engine.RunFrame(options.frameTime);
        opened = OpenScreen(*options.screen);
    }
    if (!opened) {
        engine::Log::Error("the front end did not come up");
        return 1;
    }
    for (float t = 0; t < kSettleSeconds; t += options.frameTime) engine.RunFrame(options.frameTime);
    std::printf("screen: %s\n", options.screen->c_str());
    return 0;
}

}  // namespace app
