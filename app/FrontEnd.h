#pragma once

#include <string_view>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

// Starts the front end as `make run` does: the loading screen, then the main menu; with a screen
// named, the front end loads at once and that screen opens when it is up (OpenPendingScreen).
void StartFrontEnd(engine::Engine& engine, const Options& options);
// Opens the named front-end screen once the main menu exists; true once done (or when there is
// nothing to open).
bool OpenScreen(std::string_view screen);
// Headless: the front end with the named screen, run long enough for its slides to settle, then
// the screenshot if asked. Returns the exit code.
int RunHeadlessScreen(engine::Engine& engine, const Options& options);

}  // namespace app
